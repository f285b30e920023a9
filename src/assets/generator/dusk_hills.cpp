#include <algorithm>
#include <cmath>
#include <vector>

#include "backgrounds.h"
#include "noise.h"
#include "portable_math.h"
#include "scenery.h"

namespace plumora::assetgen {

namespace {

// A hoodoo of layered sandstone: wider at the foot, the hard layers standing
// out as ledges and the soft ones worn back under them, a rough outline, and
// a slab of harder rock on top. The setting sun on the left lights the left
// faces; the right faces and the hollows under each ledge are in shadow.
void RockStack(Canvas& c, double cx, int top, int bottom, double half, double lean, const Ramp& stone,
               uint32_t seed) {
    const int capHeight = 12;
    for (int y = top + capHeight - 2; y < bottom; ++y) {
        const double t = double(y - top) / (bottom - top);  // 0 top .. 1 foot
        const double mid = cx + lean * (1 - t) * (1 - t) + 2.0 * (FractalNoise(y * 0.02, 0.5, 2, seed) - 0.5);
        // Layers of uneven thickness: `layer` runs 0..1 down each one.
        const double depth = y * 0.045 + 0.8 * FractalNoise(y * 0.03, 1.5, 2, seed + 1);
        const double layer = depth - std::floor(depth);
        const double wear = 0.06 + 0.16 * HashNoise(int(std::floor(depth)), 0, seed + 5);  // soft layers wear more
        const double ledge = layer < 0.3 ? 1.0 : 1.0 - wear + wear * math::Cos((layer - 0.3) / 0.7 * 3.14159);
        const double foot = std::max(0.0, (t - 0.85) / 0.15);
        const double w = half * (0.8 + 0.35 * t + 0.5 * foot * foot) * ledge;
        for (int x = int(mid - w - 2); x <= int(mid + w + 2); ++x) {
            const double rough = 1.6 * (FractalNoise(x * 0.3, y * 0.25, 2, seed + 2) - 0.5);
            const double u = (x + 0.5 - mid) / (w + rough);
            if (std::abs(u) > 1) continue;
            // Faces in whole shades of the ramp (a quarter apart), so the rock
            // is drawn in flat planes.
            double light = u < -0.45 ? 0.75 : (u < 0.3 ? 0.5 : 0.25);
            if (layer > 0.3 && layer < 0.48) light -= 0.25;  // under the ledge
            else if (layer < 0.08 && u < 0.3) light += 0.25;  // the ledge's lit edge
            if (FractalNoise(x * 0.4, y * 0.05, 2, seed + 3) < 0.18) light -= 0.25;  // cracks
            c.Set(x, y, stone.Dithered(std::clamp(light, 0.0, 1.0), x, y));
        }
    }
    // The cap: a slab wider than the column, lit on top and on the left.
    const double capMid = cx + lean;
    c.ForPolygon({{capMid - half * 1.35, top + 4.0}, {capMid - half * 0.9, double(top)}, {capMid + half * 1.1, top + 1.0},
                  {capMid + half * 1.45, top + 5.0}, {capMid + half * 1.2, double(top + capHeight)},
                  {capMid - half * 1.2, top + capHeight - 1.0}},
                 [&](int x, int y) {
                     const double u = (x + 0.5 - capMid) / (half * 1.4), v = (y + 0.5 - top) / capHeight;
                     double light = v < 0.3 ? 1.0 : (u < -0.4 ? 0.75 : (u < 0.45 ? 0.5 : 0.25));
                     if (v > 0.8) light -= 0.25;
                     c.Set(x, y, stone.Dithered(std::clamp(light, 0.0, 1.0), x, y));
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
    const double sunX = 175, sunY = 236;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const double d = math::Hypot(x - sunX, (y - sunY) * 1.4);
            const double glow = std::max(0.0, 1.0 - d / 190.0) * 0.22;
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
