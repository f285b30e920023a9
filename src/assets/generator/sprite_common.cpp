#include "sprite_palette.h"
#include "sprites.h"

namespace plumora::assetgen {

Canvas MirrorEachPattern(const Canvas& strip, int patternWidth) {
    Canvas out(strip.Width(), strip.Height());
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

void OutlineSprite(Canvas& sprite) {
    sprite.Outline([](Rgb) { return ink::kOutline; }, [](Rgb c) { return Darker(c, 99); });
}

}  // namespace plumora::assetgen
