/*
 * Finishing steps that work on an already painted Canvas: mirroring, closing small holes and
 * edging. MirrorEachPattern builds a new canvas, while the other two change theirs in place. None
 * of them calls another.
 */
#include <cstdint>
#include <utility>
#include <vector>

#include "sprite_palette.h"
#include "sprites.h"

namespace plumora::assetgen {

Canvas MirrorEachPattern(const Canvas& strip, int patternWidth) {
    Canvas out(strip.Width(), strip.Height());
    // Integer division drops a part pattern at the right: 271 columns of 90 wide patterns give
    // 270, so column 270 stays put. patternWidth must not be zero.
    const int whole = strip.Width() / patternWidth * patternWidth;
    for (int y = 0; y < strip.Height(); ++y)
        for (int x = 0; x < strip.Width(); ++x) {
            if (!strip.Filled(x, y)) continue;
            int to = x;
            if (x < whole) to = (x / patternWidth) * patternWidth + (patternWidth - 1 - x % patternWidth);
            out.Set(to, y, strip.At(x, y), strip.Part(x, y));
        }
    return out;
}

void FillPinholes(Canvas& c, int largest) {
    const int w = c.Width(), h = c.Height();
    // 0 not yet seen, 1 joined to the border, 2 enclosed.
    std::vector<uint8_t> seen(size_t(w) * size_t(h), 0);
    auto at = [&](int x, int y) -> uint8_t& { return seen[size_t(y) * size_t(w) + size_t(x)]; };
    auto flood = [&](int x0, int y0, uint8_t mark, std::vector<std::pair<int, int>>& patch) {
        std::vector<std::pair<int, int>> todo{{x0, y0}};
        // Marked when queued, not when taken out, so no pixel enters the list twice.
        at(x0, y0) = mark;
        while (!todo.empty()) {
            const auto [x, y] = todo.back();
            todo.pop_back();
            patch.emplace_back(x, y);
            for (const auto& [nx, ny] : {std::pair{x + 1, y}, std::pair{x - 1, y}, std::pair{x, y + 1}, std::pair{x, y - 1}})
                if (c.Inside(nx, ny) && !c.Filled(nx, ny) && !at(nx, ny)) {
                    at(nx, ny) = mark;
                    todo.emplace_back(nx, ny);
                }
        }
    };
    std::vector<std::pair<int, int>> patch;
    // This pass must come first: an empty pixel it leaves unmarked is enclosed.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x == 0 || y == 0 || x == w - 1 || y == h - 1) && !c.Filled(x, y) && !at(x, y)) flood(x, y, 1, patch);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (c.Filled(x, y) || at(x, y)) continue;
            patch.clear();
            flood(x, y, 2, patch);
            // The patch keeps its mark 2, so its other pixels do not start another flood.
            if (int(patch.size()) > largest) continue;
            // In this scan order an empty left neighbour would belong to the same patch and have
            // been met earlier.
            const int fx = c.Filled(x - 1, y) ? x - 1 : x, fy = c.Filled(x - 1, y) ? y : y - 1;
            for (const auto& [px, py] : patch) c.Set(px, py, c.At(fx, fy), c.Part(fx, fy));
        }
}

void OutlineSprite(Canvas& sprite) {
    // 99 is more than any ramp's length, so it asks for the darkest shade.
    sprite.Outline([](Rgb) { return ink::kOutline; }, [](Rgb c) { return Darker(c, 99); });
}

}  // namespace plumora::assetgen
