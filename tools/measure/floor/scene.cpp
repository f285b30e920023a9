/*
 * Builds a backdrop and a set of ball sprites once, then animates them by redrawing only
 * rectangles. A step moves the sprites and records for each the box around its old and new places;
 * composing a box first restores the backdrop there, which erases the old sprites, then draws over
 * it the parts of all sprites that reach into it. Boxes may therefore overlap and be composed in
 * any order. Each step overwrites the recorded boxes, so they must be composed before the next
 * one.
 */
#include "scene.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace floor_scene {

namespace {

uint32_t Rgb(int r, int g, int b) {
    // Without the clamp, an overbright channel would carry into its neighbour: red 230 plus light
    // 60 is 290, kept at 255.
    auto clamp = [](int v) { return uint32_t(std::clamp(v, 0, 255)); };
    return clamp(r) << 16 | clamp(g) << 8 | clamp(b);
}

// A sky shading down into a ground band, with a faint grid so that no two
// rows are alike.
std::vector<uint32_t> MakeBackdrop() {
    std::vector<uint32_t> pixels(size_t(TScene::Width) * TScene::Height);
    for (int y = 0; y < TScene::Height; ++y)
        for (int x = 0; x < TScene::Width; ++x) {
            const bool grid = x % 32 == 0 || y % 32 == 0;
            const uint32_t base = y < 330 ? Rgb(30 + y / 6, 60 + y / 4, 150 + y / 5) : Rgb(90 + (x + y) % 17, 140, 60);
            // The XOR flips one bit per channel, so nothing carries: the sky's 30, 60, 150 at y =
            // 0 becomes 14, 44, 134.
            pixels[size_t(y) * TScene::Width + x] = grid ? base ^ 0x00101010u : base;
        }
    return pixels;
}

// A shaded disc of `colour`, the corners outside it transparent.
std::vector<uint32_t> MakeBall(uint32_t colour, uint32_t key) {
    const int n = TScene::SpriteSize;
    std::vector<uint32_t> pixels(size_t(n) * n, key);
    // With n = 40 the centre is (20, 20) and r is 19, so the disc spans 1 to 39 and row 0 and
    // column 0 stay transparent.
    const int r = n / 2 - 1;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int dx = x - n / 2, dy = y - n / 2;
            const int d2 = dx * dx + dy * dy;
            if (d2 > r * r) continue;
            // Falls from 60 at the centre to 0 at the rim; d2 = 100 gives 60 - 6000 / 361 = 44.
            const int light = 60 - (d2 * 60) / (r * r);
            pixels[size_t(y) * n + x] =
                Rgb(int(colour >> 16 & 0xFF) + light, int(colour >> 8 & 0xFF) + light, int(colour & 0xFF) + light);
        }
    return pixels;
}

TRect Union(const TRect& a, const TRect& b) {
    const int x0 = std::min(a.X, b.X), y0 = std::min(a.Y, b.Y);
    const int x1 = std::max(a.X + a.W, b.X + b.W), y1 = std::max(a.Y + a.H, b.Y + b.H);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Intersect(const TRect& a, const TRect& b, TRect& out) {
    const int x0 = std::max(a.X, b.X), y0 = std::max(a.Y, b.Y);
    const int x1 = std::min(a.X + a.W, b.X + b.W), y1 = std::min(a.Y + a.H, b.Y + b.H);
    // Rectangles that merely touch do not intersect, and `out` is then left unchanged.
    if (x1 <= x0 || y1 <= y0) return false;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// Moves one coordinate, bouncing off both ends of [0, limit].
void Bounce(int& pos, int& speed, int limit) {
    // Reflects once only, so a speed must not exceed `limit`. With limit 600, 599 + 3 = 602 comes
    // back to 598.
    pos += speed;
    if (pos < 0) {
        pos = -pos;
        speed = -speed;
    } else if (pos > limit) {
        pos = 2 * limit - pos;
        speed = -speed;
    }
}

}  // namespace

TScene::TScene() : Backdrop_(MakeBackdrop()) {
    // Speeds of 2 + 2 or 3 + 1 pixels a tick: each sprite's changed
    // rectangle is 42 x 42 or 43 x 41, about 19,400 pixels a frame in all.
    static constexpr int Speeds[SpriteCount][2] = {{2, 2},  {3, 1},  {-2, 2}, {1, -3}, {-3, -1}, {2, -2},
                                                   {-1, 3}, {3, -1}, {-2, -2}, {1, 3},  {-3, 1}};
    for (int i = 0; i < SpriteCount; ++i) {
        // Green stays between 50 and 200 before shading, so no ball pixel can equal the key, whose
        // green is 0.
        const uint32_t colour = Rgb(40 + 19 * i, 200 - 15 * i, 80 + 13 * (i % 5));
        std::vector<uint32_t> pixels = MakeBall(colour, KeyColour);
        std::vector<TRun> runs = OpaqueRuns(pixels);
        Sprites_.push_back({30 + 53 * i, 20 + 37 * i, Speeds[i][0], Speeds[i][1], std::move(pixels), std::move(runs)});
    }
}

// The colour key is applied once here: drawing copies the runs between the
// transparent pixels instead of testing every pixel.
std::vector<TScene::TRun> TScene::OpaqueRuns(const std::vector<uint32_t>& pixels) {
    std::vector<TRun> runs;
    for (int y = 0; y < SpriteSize; ++y) {
        const uint32_t* row = pixels.data() + size_t(y) * SpriteSize;
        for (int x = 0; x < SpriteSize;) {
            if (row[x] == KeyColour) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < SpriteSize && row[x] != KeyColour) ++x;
            runs.push_back({y, start, x - start});
        }
    }
    return runs;
}

void TScene::Step(int ticks) {
    for (size_t i = 0; i < Sprites_.size(); ++i) {
        TSprite& s = Sprites_[i];
        const TRect before{s.X, s.Y, SpriteSize, SpriteSize};
        for (int t = 0; t < ticks; ++t) {
            Bounce(s.X, s.Dx, Width - SpriteSize);
            Bounce(s.Y, s.Dy, Height - SpriteSize);
        }
        // After several ticks the end positions suffice, since the places between were never
        // drawn.
        Changed_[i] = Union(before, {s.X, s.Y, SpriteSize, SpriteSize});
    }
}

// `area` is not clipped and must lie inside the frame; Bounce keeps Step's rectangles there.
void TScene::Compose(const TRect& area, uint32_t* frame, int stride) const {
    for (int y = area.Y; y < area.Y + area.H; ++y)
        std::memcpy(frame + size_t(y) * stride + area.X, Backdrop_.data() + size_t(y) * Width + area.X,
                    size_t(area.W) * sizeof(uint32_t));
    for (const TSprite& s : Sprites_) {
        TRect part;
        if (!Intersect(area, {s.X, s.Y, SpriteSize, SpriteSize}, part)) continue;
        for (const TRun& run : s.Runs) {
            const int y = s.Y + run.Row;
            if (y < part.Y || y >= part.Y + part.H) continue;
            // For a sprite at 100, a run of 10 from column 5 and a part starting at 108, this
            // copies 108 to 114 from sprite column 8.
            const int x0 = std::max(s.X + run.Start, part.X);
            const int x1 = std::min(s.X + run.Start + run.Length, part.X + part.W);
            if (x1 <= x0) continue;
            std::memcpy(frame + size_t(y) * stride + x0, s.Pixels.data() + size_t(run.Row) * SpriteSize + (x0 - s.X),
                        size_t(x1 - x0) * sizeof(uint32_t));
        }
    }
}

}  // namespace floor_scene
