#include <algorithm>
#include <cmath>
#include <vector>

#include "backgrounds.h"
#include "noise.h"
#include "portable_math.h"
#include "scenery.h"

namespace plumora::assetgen {

namespace {

constexpr double kSunX = 175, kSunY = 236;

// A hoodoo of layered sandstone, seen against the setting sun: a column worn
// into bulges and waists (each side on its own), a narrow neck under a cap of
// harder rock, a flaring foot. Its faces towards us are in shadow, striped by
// the strata; only the rim towards the sun and the tops of the
// ledges catch the light.
void RockStack(Canvas& c, double cx, int top, int bottom, double half, double lean, const Ramp& stone,
               uint32_t seed) {
    const int capHeight = 11;
    auto centre = [&](double y) {
        const double t = (y - top) / (bottom - top);
        return cx + lean * (1 - t) * (1 - t);
    };
    // The rim faces the sun: on the right of a stack left of it, and so on.
    const double towardsSun = kSunX > cx ? 1.0 : -1.0;
    for (int y = top + capHeight - 2; y < bottom; ++y) {
        const double t = double(y - top) / (bottom - top);  // 0 top .. 1 foot
        const double mid = centre(y);
        // The outline: soft beds worn back into waists, hard ones left as
        // bulges, irregularly; the two sides each a little on their own.
        const double foot = std::max(0.0, (t - 0.8) / 0.2);
        const double neck = std::max(0.0, 1.0 - (y - top - capHeight) / 18.0);
        const double worn = FractalNoise(y * 0.045, 0.5, 3, seed) - 0.5;
        const double body = half * (0.8 + 0.25 * t + 0.7 * foot * foot - 0.3 * neck) * (1 + 0.7 * worn);
        const double left = body * (1 + 0.18 * (FractalNoise(y * 0.06, 2.5, 2, seed + 6) - 0.5));
        const double right = body * (1 + 0.18 * (FractalNoise(y * 0.06, 4.5, 2, seed + 7) - 0.5));
        for (int x = int(mid - left - 3); x <= int(mid + right + 3); ++x) {
            const double rough = 0.9 * (FractalNoise(x * 0.35, y * 0.3, 2, seed + 2) - 0.5);
            const double dx = x + 0.5 - mid;
            const double u = dx < 0 ? dx / (left + rough) : dx / (right + rough);  // -1 left .. 1 right
            if (std::abs(u) > 1) continue;
            const double sun = u * towardsSun;  // 1 at the sunlit rim
            // The strata: beds of uneven thickness, gently tilted; `layer`
            // runs 0..1 down each.
            const double depth = (y + 0.08 * x) * 0.075 + 1.2 * FractalNoise(y * 0.02, 1.5, 2, seed + 1);
            const double layer = depth - std::floor(depth);
            const bool bulge = worn > 0.05;
            // The face in shadow, darker away from the sun; a darker seam
            // between the beds; the worn-in waists deeper still.
            int shade = sun > -0.3 ? 1 : 0;
            if (layer > 0.82 || (!bulge && worn < -0.12 && sun < 0.3)) shade = 0;
            if (FractalNoise(x * 0.4, y * 0.05, 2, seed + 3) < 0.13) shade = 0;  // cracks
            // Sunlight grazing the rim, and the tops of the beds near it.
            if (sun > 0.78) shade = sun > 0.9 ? 4 : 3;
            else if (sun > 0.45 && layer < 0.12) shade = 2;
            c.Set(x, y, stone[shade]);
        }
    }
    // The cap: a slab wider than the neck, its top and its left edge lit,
    // its face and underside in shadow.
    const double capMid = centre(top);
    c.ForPolygon({{capMid - half * 1.3, top + 4.0}, {capMid - half * 0.9, double(top)}, {capMid + half * 1.0, top + 1.0},
                  {capMid + half * 1.35, top + 5.0}, {capMid + half * 1.15, double(top + capHeight)},
                  {capMid - half * 1.15, top + capHeight - 1.0}},
                 [&](int x, int y) {
                     const double u = (x + 0.5 - capMid) / (half * 1.3), v = (y + 0.5 - top) / capHeight;
                     const double sun = u * towardsSun;
                     int shade = v < 0.22 ? 2 : (sun > 0.75 ? 3 : 1);
                     if (v < 0.22 && sun > 0.2) shade = 4;
                     if (v > 0.75) shade = 0;
                     c.Set(x, y, stone[shade]);
                 });
    // Scree at the foot.
    // The draws one by one, in this order: within one call's arguments the
    // order is up to the compiler.
    Random rnd(seed);
    for (int k = 0; k < 5; ++k) {
        const double ry = rnd.Range(3, 5), rx = rnd.Range(4, 8);
        const double drop = rnd.Range(0, 4), offset = rnd.Range(-1.8, 1.8);
        Boulder(c, cx + offset * half, bottom - drop, rx, ry, stone, seed + 10 + uint32_t(k));
    }
}

// A tuft of dry grass.
void DryTuft(Canvas& c, int x, int y, const Ramp& ramp, uint32_t seed) {
    Random rnd(seed);
    for (int i = 0; i < 7; ++i) {
        const double lean = rnd.Range(-0.9, 0.9);
        const int h = rnd.Int(4, 9);
        for (int k = 0; k < h; ++k) c.Set(x + int(std::lround(lean * k)), y - k, ramp[k < 2 ? 0 : 1 + (i % 2)]);
    }
}

}  // namespace

// Stage 3: a rocky hillside at dusk, the sun going down behind the mountains.
Canvas PaintDuskHills() {
    Canvas c(641, 432);
    const Ramp sky{Hex(0x2A2456), Hex(0x42306C), Hex(0x6A3C7A), Hex(0xA44E78), Hex(0xDC7466), Hex(0xF4A45C),
                   Hex(0xF8C870)};
    const Ramp sun{Hex(0xF8C870), Hex(0xFADC8C), Hex(0xFCEAA8)};
    const Ramp farRocks{Hex(0x3A2A52), Hex(0x4C3660), Hex(0x60426C)};
    const Ramp rocks{Hex(0x2C2232), Hex(0x443440), Hex(0x5E4A50), Hex(0x7A6060)};
    const Ramp dust{Hex(0x4A3440), Hex(0x62464E), Hex(0x7C5C5E), Hex(0x98766E)};
    const Ramp path{Hex(0x6A5258), Hex(0x846A6A), Hex(0xA08478), Hex(0xB89C88)};
    const Ramp stone{Hex(0x5A3A2E), Hex(0x7E5238), Hex(0xA46E42), Hex(0xC88E52), Hex(0xE4AE6A)};
    const Ramp boulder{Hex(0x3C2C30), Hex(0x5A4240), Hex(0x7A5A50), Hex(0x9C7662)};
    const Ramp tuft{Hex(0x6A5A2A), Hex(0x9A8440), Hex(0xBCA458)};

    // Sky, brighter round the sun.
    const double sunX = kSunX, sunY = kSunY;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const double d = math::Hypot(x - sunX, (y - sunY) * 1.4);
            const double glow = std::max(0.0, 1.0 - d / 190.0) * 0.16;
            c.Set(x, y, sky.Dithered(std::clamp(y / 299.0 + glow, 0.0, 1.0), x, y));
        }
    c.ForEllipse(sunX, sunY, 34, 34, [&](int x, int y) { c.Set(x, y, sun.Dithered(1.0 - (y - 202) / 80.0, x, y)); });
    Ridge(c, 232, 62, 120, 91, farRocks, 0.8, 0.0, 110);
    Ridge(c, 296, 26, 55, 92, rocks, 0.75, 0.1, 60);
    for (int x = 0; x < c.Width(); ++x) {
        const double top = 334 + 6 * math::Sin(x * 0.015);
        for (int y = int(top); y < c.Height(); ++y) {
            const double shade =
                0.82 - 0.5 * (y - top) / 98.0 + 0.3 * (FractalNoise(x * 0.07, y * 0.2, 3, 12) - 0.5);
            c.Set(x, y, dust.Dithered(shade, x, y));
        }
        const double pathTop = 360 + 4 * math::Sin(x * 0.012 + 1), pathBottom = 414 + 3 * math::Sin(x * 0.02);
        for (int y = int(pathTop); y < int(pathBottom); ++y) {
            const double shade = 0.75 - 0.4 * (y - pathTop) / (pathBottom - pathTop) +
                                 0.3 * (FractalNoise(x * 0.09, y * 0.25, 2, 13) - 0.5);
            c.Set(x, y, path.Dithered(shade, x, y));
        }
    }
    // Boulders behind and in front of the path.
    Boulder(c, 40, 342, 30, 16, boulder, 21);
    Boulder(c, 262, 346, 20, 11, boulder, 22);
    Boulder(c, 560, 340, 36, 18, boulder, 23);
    Boulder(c, 330, 428, 26, 12, boulder, 24);
    Boulder(c, 600, 430, 18, 9, boulder, 25);
    // The two rock stacks where the spiders climb, each rising a little above
    // its spider's highest point (130 on the left, 120 on the right).
    RockStack(c, 136, 112, 374, 13, -4, stone, 31);
    RockStack(c, 434, 92, 372, 17, 5, stone, 32);
    Random rnd(41);
    for (int i = 0; i < 34; ++i) {
        const int x = rnd.Int(0, 641), y = rnd.Int(0, 3) ? rnd.Int(338, 360) : rnd.Int(416, 431);
        DryTuft(c, x, y, tuft, uint32_t(100 + i));
    }
    // A dead thorn tree on the slope at the right, bare and dark against the
    // sky.
    const Ramp deadWood{Hex(0x241A22), Hex(0x3A2A30), Hex(0x54403E)};
    Branch(c, {586, 352}, {580, 300}, 4.5, 3.0, deadWood);
    Branch(c, {580, 300}, {560, 262}, 3.0, 1.5, deadWood);
    Branch(c, {580, 300}, {604, 258}, 2.6, 1.2, deadWood);
    Branch(c, {568, 276}, {546, 270}, 1.6, 0.8, deadWood);
    Branch(c, {596, 272}, {618, 266}, 1.4, 0.8, deadWood);
    Branch(c, {583, 320}, {604, 312}, 1.8, 0.9, deadWood);
    Branch(c, {560, 262}, {556, 246}, 1.3, 0.7, deadWood);

    // Pebbles on the path.
    for (int i = 0; i < 90; ++i) {
        const int x = rnd.Int(0, 640), y = rnd.Int(362, 412);
        c.Set(x, y, path[0]);
        c.Set(x + 1, y, path[3]);
    }
    return c;
}

}  // namespace plumora::assetgen
