#include <cmath>
#include <cstdlib>

#include "backgrounds.h"
#include "noise.h"
#include "portable_math.h"
#include "scenery.h"

namespace plumora::assetgen {

namespace {

// A little farmhouse far away on the hills: white walls, red roof, a window.
void Farmhouse(Canvas& c, int x, int y) {
    const Rgb wall = Hex(0xE8E0CC), wallShade = Hex(0xB8B0A4), roof = Hex(0xB8483A), roofShade = Hex(0x86343A);
    c.Rect(x, y, x + 16, y + 9, wall);
    c.Rect(x + 12, y, x + 16, y + 9, wallShade);
    c.Polygon({{x - 2.0, y + 0.5}, {x + 3.0, y - 6.0}, {x + 15.0, y - 6.0}, {x + 18.0, y + 0.5}}, roof);
    c.Polygon({{x + 12.0, y - 6.0}, {x + 15.0, y - 6.0}, {x + 18.0, y + 0.5}, {x + 14.0, y + 0.5}}, roofShade);
    c.Rect(x + 3, y + 3, x + 6, y + 6, Hex(0x4A5A78));
    c.Rect(x + 8, y + 4, x + 11, y + 9, Hex(0x6A4A34));
    c.Rect(x + 12, y - 9, x + 14, y - 5, Hex(0x7A3A30));  // chimney
}

// A limb from `from` bending through `bend` to `to`, as a chain of bark
// strokes tapering from `r0` to `r1`; returns its end, where others may fork.
Point Limb(Canvas& c, Point from, Point bend, Point to, double r0, double r1, const Ramp& bark) {
    constexpr int kPieces = 8;
    auto at = [&](double t) {
        const double u = 1 - t;
        return Point{u * u * from.X + 2 * u * t * bend.X + t * t * to.X, u * u * from.Y + 2 * u * t * bend.Y + t * t * to.Y};
    };
    for (int i = 0; i < kPieces; ++i) {
        const double t0 = double(i) / kPieces, t1 = double(i + 1) / kPieces;
        Branch(c, at(t0), at(t1), r0 + (r1 - r0) * t0, r0 + (r1 - r0) * t1, bark);
    }
    return to;
}

}  // namespace

// Stage 1: a spring meadow under the deep blue sky of a clear afternoon, with
// an old oak on the right. The sky and the far hills stay dark enough for the
// pale dropping to show against them.
Canvas PaintMeadow() {
    Canvas c(642, 433);
    const Ramp sky{Hex(0x1A3A82), Hex(0x224A94), Hex(0x2A5AA6), Hex(0x346AB4), Hex(0x407ABE)};
    const Ramp cloud{Hex(0x5878B0), Hex(0x7894C4), Hex(0x9CB2D6), Hex(0xC4D2E6)};
    const Ramp farHills{Hex(0x3A6688), Hex(0x467494), Hex(0x54829C)};
    const Ramp farTrees{Hex(0x2A5270), Hex(0x34607C), Hex(0x3E6C86)};
    const Ramp hills{Hex(0x2E6A32), Hex(0x3A7C38), Hex(0x488E3E), Hex(0x58A046)};
    const Ramp grass{Hex(0x2E6630), Hex(0x3C7C34), Hex(0x4E943A), Hex(0x64AA42), Hex(0x80C04E)};
    const Ramp path{Hex(0x8A6A42), Hex(0xA4824E), Hex(0xBC9A62), Hex(0xD0B078)};
    const Ramp bark{Hex(0x3A2618), Hex(0x563822), Hex(0x74502E), Hex(0x8E6A40), Hex(0xA88456)};
    const Ramp leaves{Hex(0x1E4E26), Hex(0x2C6A2E), Hex(0x3E8634), Hex(0x5AA23E), Hex(0x84BE4C)};
    const Ramp bushes{Hex(0x24582A), Hex(0x347434), Hex(0x4A8E3A), Hex(0x66A844)};

    SkyGradient(c, 0, 433, sky, 0.0, 1.0);
    Cloud(c, 110, 70, 130, cloud, 11);
    Cloud(c, 270, 135, 90, cloud, 12);
    Cloud(c, 590, 175, 70, cloud, 13);
    Ridge(c, 262, 22, 140, 21, farHills, 1.0, 0.0, 60);
    // Far trees and a farmhouse on the hills.
    Random far(17);
    for (int i = 0; i < 26; ++i) {
        const double x = far.Range(0, 642), r = far.Range(3, 6);
        const double ground = RidgeY(x, 262, 22, 140, 21);
        if (x > 236 && x < 276) continue;
        c.Rect(int(x), int(ground - r), int(x) + 1, int(ground + 2), farTrees[0]);
        Crown(c, x, ground - r * 1.6, r, r * 1.2, farTrees, 300 + i);
    }
    Farmhouse(c, 248, int(RidgeY(256, 262, 22, 140, 21)) - 7);
    Ridge(c, 302, 14, 90, 22, hills, 0.9, 0.2, 50);
    // The meadow, brighter near its far edge, and the path across it.
    for (int y = 326; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const double edge = 326 + 4 * math::Sin(x * 0.02);
            if (y < edge) continue;
            const double shade =
                0.8 - 0.5 * (y - 326) / 107.0 + 0.25 * (FractalNoise(x * 0.05, y * 0.12, 3, 4) - 0.5);
            c.Set(x, y, grass.Dithered(shade, x, y));
        }
    // Bushes along the far edge of the meadow.
    for (double x : {40.0, 190.0, 300.0, 560.0, 625.0}) Crown(c, x, 322, 26, 12, bushes, uint32_t(x) + 7);
    for (int x = 0; x < c.Width(); ++x) {
        const double top = 358 + 4 * math::Sin(x * 0.013) + 2 * math::Sin(x * 0.05);
        const double bottom = 414 + 3 * math::Sin(x * 0.017 + 1);
        for (int y = int(top); y < int(bottom); ++y) {
            const double shade = 0.78 - 0.35 * (y - top) / (bottom - top) +
                                 0.3 * (FractalNoise(x * 0.08, y * 0.3, 2, 8) - 0.5);
            c.Set(x, y, path.Dithered(shade, x, y));
        }
        // Pebbles and wheel ruts in the path.
        if (HashNoise(x, 1, 77) > 0.96) c.Set(x, int(top + (bottom - top) * HashNoise(x, 2, 78)), path[0]);
    }
    GrassBlades(c, 326, 360, grass, 31, 900);
    GrassBlades(c, 412, 433, grass, 32, 500);

    // The oak where the spider climbs: a stout trunk that narrows and leans a
    // little as it rises and flares into roots over the path. Its limbs fork
    // from it and from each other, each thinner than the one it grew from and
    // bending upwards, and end in clusters of leaves with gaps between them
    // where the limbs show; the top right corner stays open.
    constexpr int oakTop = 78, oakFoot = 372;
    constexpr double oakX = 437, oakBend = -8;
    auto onTrunk = [&](double y) { return Point{TrunkCentre(oakX, oakTop, oakFoot, oakBend, y), y}; };
    // Leaves first behind the limbs (the far side of the crown), then the
    // limbs, the trunk over their roots, then the near clusters over their
    // ends.
    Crown(c, 434, 48, 84, 36, leaves, 43);
    const Point leftFork = Limb(c, onTrunk(182), {404, 160}, {382, 118}, 8.5, 5.0, bark);
    Limb(c, leftFork, {366, 104}, {350, 96}, 4.5, 2.0, bark);
    Limb(c, leftFork, {386, 96}, {394, 78}, 4.5, 2.0, bark);
    const Point rightFork = Limb(c, onTrunk(160), {468, 140}, {486, 108}, 7.5, 4.5, bark);
    Limb(c, rightFork, {506, 98}, {522, 94}, 4.0, 1.8, bark);
    Limb(c, rightFork, {488, 88}, {476, 70}, 4.0, 1.8, bark);
    Limb(c, onTrunk(128), {414, 116}, {408, 100}, 3.5, 1.6, bark);
    Trunk(c, oakX, oakTop, oakFoot, 16, bark, 3, 0.42, oakBend);
    Crown(c, 358, 90, 36, 24, leaves, 41);
    Crown(c, 400, 68, 36, 24, leaves, 44);
    Crown(c, 516, 86, 34, 22, leaves, 42);
    Crown(c, 472, 58, 38, 26, leaves, 45);
    Crown(c, 436, 30, 46, 24, leaves, 46);
    // A young birch further off on the left: thin, pale and leaning.
    const Ramp birch{Hex(0x5A5650), Hex(0x9C968A), Hex(0xC8C2B2), Hex(0xE2DCCC)};
    Trunk(c, 92, 214, 336, 3.5, birch, 9, 0.5, 6);
    Branch(c, {96, 240}, {112, 222}, 1.6, 0.8, birch);
    Crown(c, 100, 206, 28, 24, leaves, 44);

    // A weathered fence along the far side of the path, right of the oak.
    const Ramp wood{Hex(0x4A3A2C), Hex(0x6E5840), Hex(0x8E7656), Hex(0xAA9270)};
    for (int x = 476; x <= 636; x += 32) {
        c.Rect(x, 330, x + 4, 360, wood[1]);
        c.Rect(x, 330, x + 2, 359, wood[3]);
        c.Rect(x, 329, x + 4, 331, wood[2]);
    }
    for (int rail : {336, 348}) {
        c.Rect(472, rail, 642, rail + 3, wood[2]);
        c.Rect(472, rail + 3, 642, rail + 4, wood[0]);
        c.Rect(472, rail, 642, rail + 1, wood[3]);
    }

    // Flowers in the grass.
    Random rnd(51);
    for (int i = 0; i < 80; ++i) {
        const int x = rnd.Int(4, 636), y = rnd.Int(0, 2) ? rnd.Int(334, 356) : rnd.Int(418, 430);
        // Flowers grow in the grass, not on the oak's trunk or roots or the birch.
        if (std::abs(x - oakX) < 34 && y < oakFoot + 6) continue;
        if (std::abs(x - 92) < 10 && y < 342) continue;
        switch (rnd.Int(0, 3)) {
            case 0: Flower(c, x, y, Hex(0xF2E24A), Hex(0xD8B830), Hex(0xC06418)); break;
            case 1: Flower(c, x, y, Hex(0xE8E4EC), Hex(0xC6BCD0), Hex(0xE6B830)); break;
            default: Flower(c, x, y, Hex(0xE0607A), Hex(0xB0405C), Hex(0xF2D24A)); break;
        }
    }
    return c;
}

}  // namespace plumora::assetgen
