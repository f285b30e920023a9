#include "portable_math.h"
#include "sprite_palette.h"
#include "sprites.h"

namespace plumora::assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The five-pointed star turned by `turn` degrees, each point a ridge with a
// lit and a shaded face, and two angry eyes that stay upright.
Canvas PaintStar(double turn) {
    Canvas c(50, 50);
    const double cx = 24.5, cy = 25.5, outer = 23.5, inner = 10.5;
    const Ramp& gold = ink::StarGold();
    for (int k = 0; k < 5; ++k) {
        const double a = (turn - 90 + k * 72) * kPi / 180.0;
        const double l = a - 36 * kPi / 180.0, r = a + 36 * kPi / 180.0;
        const Point tip{cx + outer * math::Cos(a), cy + outer * math::Sin(a)};
        const Point left{cx + inner * math::Cos(l), cy + inner * math::Sin(l)};
        const Point right{cx + inner * math::Cos(r), cy + inner * math::Sin(r)};
        const Point centre{cx, cy};
        // Each face's light: how much its outward direction faces the upper left.
        auto faceLight = [&](double angle) {
            const double lx = -0.6, ly = -0.8;
            return 0.5 + 0.5 * (math::Cos(angle) * lx + math::Sin(angle) * ly);
        };
        const double leftFace = faceLight(a - 0.6), rightFace = faceLight(a + 0.6);
        c.Polygon({centre, left, tip}, gold.Banded(0.15 + 0.8 * leftFace), 1);
        c.Polygon({centre, tip, right}, gold.Banded(0.15 + 0.8 * rightFace), 1);
    }
    c.Outline([](Rgb) { return ink::kOutline; }, [](Rgb x) { return x; });
    // Angry eyes that stay upright while the star turns: a pale eye with a
    // dark pupil looking down at the bird, under a slanted brow.
    for (int side : {-1, 1}) {
        const int ex = side < 0 ? 19 : 27;  // left column of the eye
        c.Rect(ex - 1, 22, ex + 5, 29, ink::kOutline);
        c.Rect(ex, 23, ex + 4, 28, ink::kEyeShine);
        const int px = side < 0 ? ex + 2 : ex;  // pupils turned towards the middle
        c.Rect(px, 25, px + 2, 28, ink::StarEye()[0]);
        c.Set(px + (side < 0 ? 0 : 1), 25, ink::StarEye()[2]);
        // The brow: thick, sloping down towards the nose.
        for (int i = 0; i < 6; ++i) {
            const int bx = side < 0 ? ex - 1 + i : ex + 4 - i;
            const int by = 19 + i / 2;
            c.Set(bx, by, ink::kOutline);
            c.Set(bx, by + 1, ink::kOutline);
        }
    }
    // Clip the eye corners so the eyes read round.
    for (int x : {18, 23, 26, 31}) {
        c.Set(x, 22, ink::StarGold()[3]);
        c.Set(x, 28, ink::StarGold()[2]);
    }
    return c;
}

}  // namespace

Canvas PaintStarStrip() {
    Canvas strip(300, 50);
    // Five-fold symmetry: six steps of 12 degrees bring the star back to its start.
    for (int i = 0; i < 6; ++i) strip.Blit(PaintStar(i * 12.0), i * 50, 0);
    return strip;
}

}  // namespace plumora::assetgen
