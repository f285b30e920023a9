#include <algorithm>
#include <cmath>

#include "portable_math.h"
#include "sprite_palette.h"
#include "sprites.h"

namespace plumora::assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The star is a low pyramid: its centre stands `kHeight` px out of the
// picture, its tips and inner corners lie flat. Each face, between the
// centre, a tip and an inner corner, is lit by one light from the upper left
// and in front, so that as the star turns a face walks up or down the ramp a
// shade at a time.
constexpr double kCx = 24.5, kCy = 25.5, kHeight = 11.0;

int FaceShade(Point tip, Point corner) {
    // The face's normal: (tip - centre) x (corner - centre), turned towards
    // the viewer.
    const double ax = tip.X - kCx, ay = tip.Y - kCy, az = -kHeight;
    const double bx = corner.X - kCx, by = corner.Y - kCy, bz = -kHeight;
    double nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
    if (nz < 0) nx = -nx, ny = -ny, nz = -nz;
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    const double lx = -0.55, ly = -0.62, lz = 0.56;  // towards the light, unit length
    const double lit = (nx * lx + ny * ly + nz * lz) / length;  // -1 .. 1
    // The faces in full light take the top shade, those turned away the
    // second darkest (the darkest is kept for the edges within the star).
    const int shade = int(std::floor(1.0 + (lit + 0.05) / 0.95 * 5.0));
    return std::clamp(shade, 1, 5);
}

// The five-pointed star turned by `turn` degrees, each point a ridge with a
// lit and a shaded face, and two angry eyes that stay upright.
Canvas PaintStar(double turn) {
    Canvas c(50, 50);
    const double cx = kCx, cy = kCy, outer = 23.5, inner = 10.5;
    const Ramp& gold = ink::StarGold();
    for (int k = 0; k < 5; ++k) {
        const double a = (turn - 90 + k * 72) * kPi / 180.0;
        const double l = a - 36 * kPi / 180.0, r = a + 36 * kPi / 180.0;
        const Point tip{cx + outer * math::Cos(a), cy + outer * math::Sin(a)};
        const Point left{cx + inner * math::Cos(l), cy + inner * math::Sin(l)};
        const Point right{cx + inner * math::Cos(r), cy + inner * math::Sin(r)};
        const Point centre{cx, cy};
        c.Polygon({centre, left, tip}, gold[FaceShade(tip, left)], 1);
        c.Polygon({centre, tip, right}, gold[FaceShade(tip, right)], 1);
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
