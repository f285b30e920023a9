#include "backgrounds.h"
#include "noise.h"
#include "portable_math.h"
#include "scenery.h"

namespace plumora::assetgen {

namespace {

// A fern: fronds fanning out from one root, leaflets along each frond.
void Fern(Canvas& c, double x, double y, double size, const Ramp& ramp, uint32_t seed) {
    Random rnd(seed);
    for (int f = 0; f < 7; ++f) {
        const double a = -3.14159 * (0.12 + 0.76 * f / 6.0) + rnd.Range(-0.08, 0.08);
        const double len = size * (0.7 + 0.3 * math::Sin(3.14159 * f / 6.0));
        for (int i = 0; i <= int(len); ++i) {
            const double t = i / len;
            const double px = x + math::Cos(a) * i, py = y + math::Sin(a) * i + t * t * size * 0.35;
            const Rgb colour = ramp[i % 4 == 0 ? 1 : 2 + (f % 2)];
            c.Set(int(px), int(py), colour);
            if (i % 2 == 0 && t < 0.9) {  // leaflets on both sides
                const double leaf = (1 - t) * 3.0;
                c.Set(int(px - math::Sin(a) * leaf), int(py + math::Cos(a) * leaf * 0.5), ramp[2]);
                c.Set(int(px + math::Sin(a) * leaf), int(py - math::Cos(a) * leaf * 0.5), ramp[3]);
            }
        }
    }
}

// A toadstool: red cap with white spots on a pale stem.
void Toadstool(Canvas& c, int x, int y, int size) {
    const Rgb stem = Hex(0xDCD0B4), stemShade = Hex(0xA89C88);
    const Rgb cap = Hex(0xD23A30), capLight = Hex(0xEE6A4A), capShade = Hex(0x8E1C26), spot = Hex(0xF2EEE4);
    c.Rect(x - size / 4, y - size, x + size / 4 + 1, y, stem);
    c.Rect(x + size / 4, y - size, x + size / 4 + 1, y, stemShade);
    c.ForEllipse(x + 0.5, y - size + 0.5, size * 0.75, size * 0.5, [&](int px, int py) {
        if (py > y - size + 1) return;
        const double u = (px - x) / (size * 0.75);
        c.Set(px, py, u < -0.3 ? capLight : (u > 0.45 ? capShade : cap));
    });
    c.Set(x - size / 3, y - size - size / 4, spot);
    c.Set(x + size / 4, y - size - size / 3, spot);
    c.Set(x, y - size, spot);
}

}  // namespace

// Stage 2: the edge of a beech forest late in the afternoon, the sky deep
// blue between the crowns and the trunks in the shade of the leaves (dark
// enough for the pale dropping to show against them).
Canvas PaintForest() {
    Canvas c(641, 431);
    const Ramp sky{Hex(0x24508E), Hex(0x2E5E9E), Hex(0x3A6CAA), Hex(0x467AB4)};
    const Ramp haze{Hex(0x3C6670), Hex(0x487478), Hex(0x568280)};
    const Ramp farTrees{Hex(0x2E5A4A), Hex(0x3A6C52), Hex(0x4A7E5A)};
    const Ramp farBark{Hex(0x3A564E), Hex(0x466256), Hex(0x546E60)};
    const Ramp moss{Hex(0x2A4A22), Hex(0x3A6028), Hex(0x4E7830), Hex(0x68903C)};
    const Ramp soil{Hex(0x4A3222), Hex(0x62442C), Hex(0x7A5A38), Hex(0x947446)};
    const Ramp beech{Hex(0x3C3A3A), Hex(0x54504C), Hex(0x6C6860), Hex(0x847E74), Hex(0x9A9488)};
    const Ramp leaves{Hex(0x1A3E22), Hex(0x28562A), Hex(0x3A7032), Hex(0x528A3A), Hex(0x74A644)};
    const Ramp fern{Hex(0x1E4220), Hex(0x2E5E2A), Hex(0x4A8236), Hex(0x6AA242)};
    const Ramp fallen{Hex(0x8E4A1C), Hex(0xB8702A), Hex(0xD49A3A)};

    SkyGradient(c, 0, 431, sky, 0.0, 1.0);
    // Layers of forest behind: a hazy far treeline, then darker trees with trunks.
    Ridge(c, 170, 28, 30, 60, haze, 0.9, 0.3, 150);
    for (double x : {30.0, 200.0, 290.0, 350.0, 515.0})
        Trunk(c, x, 0, 340, 5 + HashNoise(int(x), 0, 3) * 2, farBark, uint32_t(x), 0.8);
    Ridge(c, 215, 30, 26, 61, farTrees, 0.9, 0.0, 120);
    // The forest floor, and a path of bare soil where the animals walk.
    for (int y = 318; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const double shade =
                0.8 - 0.6 * (y - 318) / 113.0 + 0.3 * (FractalNoise(x * 0.06, y * 0.1, 3, 9) - 0.5);
            c.Set(x, y, moss.Dithered(shade, x, y));
        }
    for (int x = 0; x < c.Width(); ++x) {
        const double top = 356 + 5 * math::Sin(x * 0.011 + 2);
        const double bottom = 416 + 4 * math::Sin(x * 0.02);
        for (int y = int(top); y < int(bottom); ++y) {
            const double shade = 0.72 - 0.4 * (y - top) / (bottom - top) +
                                 0.3 * (FractalNoise(x * 0.1, y * 0.2, 2, 10) - 0.5);
            c.Set(x, y, soil.Dithered(shade, x, y));
        }
    }
    GrassBlades(c, 318, 358, moss, 71, 600);
    GrassBlades(c, 414, 431, moss, 72, 300);
    // Fallen leaves on the path.
    Random leaf(91);
    for (int i = 0; i < 260; ++i) {
        const int x = leaf.Int(0, 641), y = leaf.Int(358, 416);
        const Rgb colour = fallen[leaf.Int(0, 3)];
        c.Set(x, y, colour);
        if (leaf.Int(0, 2)) c.Set(x + 1, y, colour);
    }
    // The beeches where the spiders climb, smooth and pale grey: a tall one on
    // the right, and on the left an old one whose top broke off above the
    // spider's reach, with the stubs of its boughs.
    Trunk(c, 436, 0, 366, 13, beech, 436, 0.72, 5);
    Trunk(c, 134, 112, 366, 15, beech, 135, 0.62, -4);
    {
        // The jagged break: splinters standing up from the rim, the pale
        // broken wood lit, the far side dark.
        const double mid = TrunkCentre(134, 112, 366, -4, 112), half = TrunkHalfWidth(112, 366, 15, 0.62, 112);
        c.ForPolygon({{mid - half, 114}, {mid - half * 0.7, 104}, {mid - half * 0.35, 109}, {mid - half * 0.05, 97},
                      {mid + half * 0.3, 107}, {mid + half * 0.6, 102}, {mid + half, 113}, {mid + half, 116},
                      {mid - half, 116}},
                     [&](int x, int y) { c.Set(x, y, beech[x < mid + half * 0.2 ? (y < 108 ? 4 : 3) : 1]); });
    }
    Branch(c, {126, 150}, {102, 132}, 4.5, 2.5, beech);
    Branch(c, {144, 200}, {166, 186}, 4, 2.2, beech);
    // More trunks at other places, thinner and further back.
    Trunk(c, 262, 0, 352, 7, farBark, 262, 0.8, -3);
    Trunk(c, 18, 0, 372, 16, beech, 18, 0.8, 6);

    // The crowns close over the top, except at the top right where the sky shows.
    Crown(c, 60, 12, 130, 62, leaves, 81);
    Crown(c, 290, 8, 160, 58, leaves, 82);
    Crown(c, 470, 4, 68, 44, leaves, 83);
    // Ferns and toadstools at the foot of the trees and along the path.
    for (double x : {20.0, 95.0, 178.0, 262.0, 390.0, 478.0, 560.0, 620.0})
        Fern(c, x, 358 + HashNoise(int(x), 1, 5) * 4, 22 + HashNoise(int(x), 2, 5) * 8, fern, uint32_t(x));
    Toadstool(c, 160, 366, 7);
    Toadstool(c, 170, 364, 5);
    Toadstool(c, 455, 366, 6);
    Toadstool(c, 600, 424, 8);
    // A fallen beech in the front: moss in patches on its back, a broken
    // bough sticking up, the sawn end pale with its rings.
    Branch(c, {214, 423}, {372, 417}, 9, 8, beech);
    Branch(c, {300, 414}, {318, 398}, 3, 1.6, beech);
    c.ForCapsule({218, 416}, {368, 410}, 3.4, 3.0, [&](int x, int y) {
        const double patch = FractalNoise(x * 0.08, y * 0.3, 2, 95);
        if (patch > 0.45) c.Set(x, y, moss[patch > 0.62 ? 3 : 2]);
    });
    c.ForEllipse(373, 417, 5.5, 8, [&](int x, int y) {
        const double r = math::Hypot(x + 0.5 - 373, (y + 0.5 - 417) * 0.68);
        c.Set(x, y, int(r) % 2 ? beech[4] : beech[3]);
    });
    return c;
}

}  // namespace plumora::assetgen
