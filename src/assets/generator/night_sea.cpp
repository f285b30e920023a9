#include <algorithm>
#include <cmath>

#include "backgrounds.h"
#include "noise.h"
#include "scenery.h"

namespace plumora::assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A palm: a ringed trunk, lit by the moon on the left, and drooping fronds.
void Palm(Canvas& c, double cx, int top, int bottom, const Ramp& trunk, const Ramp& fronds, uint32_t seed) {
    for (int y = top; y < bottom; ++y) {
        const double t = double(y - top) / (bottom - top);
        const double half = 5.5 + 3.5 * t + (y > bottom - 12 ? (y - bottom + 12) * 0.5 : 0);
        const double sway = 3.0 * (1 - t) * (1 - t);  // leaning a little at the top
        for (int x = int(cx + sway - half); x <= int(cx + sway + half); ++x) {
            const double u = (x + 0.5 - cx - sway) / half;
            if (std::abs(u) > 1) continue;
            double light = 0.75 - 0.6 * u - 0.2 * u * u;
            const double ring = std::fmod(y - top + 3.0 * std::abs(u), 6.0);
            if (ring < 1.2) light -= 0.3;
            else if (ring < 2.2) light += 0.12;
            c.Set(x, y, trunk.Dithered(std::clamp(light, 0.0, 1.0), x, y));
        }
    }
    Random rnd(seed);
    const Point crown{cx + 3, double(top)};
    for (int f = 0; f < 11; ++f) {
        // Fronds fan out from the crown, the ones at the sides reaching
        // furthest and drooping most.
        const double a = -kPi * 1.08 + kPi * 1.16 * (f + 0.5) / 11.0 + rnd.Range(-0.08, 0.08);
        const double side = std::abs(std::cos(a));
        const double len = rnd.Range(40, 50) + 22 * side;
        Point prev = crown;
        for (int i = 1; i <= 12; ++i) {
            const double s = i / 12.0;
            const double droop = s * s * len * (0.25 + 0.5 * side);
            const Point p{crown.X + std::cos(a) * len * s, crown.Y + std::sin(a) * len * s * 0.7 + droop};
            const double w = 5.0 * (1 - s) + 1.2;
            c.ForCapsule(prev, p, w, w * 0.9, [&](int x, int y) {
                const double shade = (y < p.Y - w * 0.3 ? 0.8 : 0.3) - s * 0.25;
                c.Set(x, y, fronds.Dithered(shade, x, y));
            });
            // Leaflets hanging down from the frond.
            if (i % 2 == 0)
                c.ForCapsule(p, {p.X + std::cos(a) * 3.0, p.Y + 9 * (1 - s) + 3}, 1.2, 0.6,
                             [&](int x, int y) { c.Set(x, y, fronds[1]); });
            prev = p;
        }
    }
    c.Ellipse(crown.X, crown.Y + 1, 7, 4, fronds[0]);
    // Coconuts under the crown.
    for (int k = -1; k <= 1; ++k) c.Ellipse(crown.X + k * 4.5, crown.Y + 5 + std::abs(k), 2.6, 2.6, k == 0 ? trunk[1] : trunk[0]);
}

}  // namespace

// Stage 4: a beach by the sea on a blue night, under the moon.
Canvas PaintNightSea() {
    Canvas c(640, 433);
    const Ramp sky{Hex(0x2C2C86), Hex(0x3E3EA8), Hex(0x4C4DD0), Hex(0x5E60DA), Hex(0x7A7EE2)};
    const Ramp starInk{Hex(0x8C90E8), Hex(0xB4B8F0), Hex(0xE4E6FA)};
    const Ramp moon{Hex(0xC8C4A0), Hex(0xE2DEB8), Hex(0xF4F0D0)};
    const Ramp sea{Hex(0x1E2070), Hex(0x2A2C8E), Hex(0x3A3CAE), Hex(0x4C4DD0)};
    const Ramp glitter{Hex(0x7A7EE2), Hex(0xA8ACEE), Hex(0xD8DAF6)};
    const Ramp sand{Hex(0x3E3E84), Hex(0x50509A), Hex(0x6464B0), Hex(0x7A7AC0), Hex(0x9090CE)};
    const Ramp trunk{Hex(0x4A4878), Hex(0x66628E), Hex(0x8680A6), Hex(0xA8A0BE)};
    const Ramp fronds{Hex(0x0C1236), Hex(0x16204E), Hex(0x22326C), Hex(0x3A5496)};

    // Sky: darker at the very top, then the even blue of the night, lighter
    // towards the horizon; brighter round the moon.
    const double moonX = 92, moonY = 72;
    for (int y = 0; y < 262; ++y)
        for (int x = 0; x < c.Width(); ++x) {
            double t = y < 70 ? 0.3 + 0.2 * y / 70.0 : (y < 190 ? 0.5 : 0.5 + 0.5 * (y - 190) / 72.0);
            const double d = std::hypot(x - moonX, y - moonY);
            t = std::max(t, 0.78 - 0.5 * d / 100.0);
            c.Set(x, y, sky.Dithered(t, x, y));
        }
    StarField(c, 4, 240, 150, starInk, 61, 530, 0, 640, 60);
    // The moon, with a few darker seas on its face.
    c.ForEllipse(moonX, moonY, 24, 24, [&](int x, int y) {
        const double nx = (x + 0.5 - moonX) / 24, ny = (y + 0.5 - moonY) / 24;
        double light = 0.85 - 0.25 * (nx + ny);
        if (FractalNoise(x * 0.12, y * 0.12, 2, 62) < 0.38) light -= 0.4;
        c.Set(x, y, moon.Dithered(light, x, y));
    });
    // The sea, with bands of small waves and the moon's glitter.
    for (int y = 262; y < 346; ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const double t = 0.55 - 0.5 * (y - 262) / 84.0;
            c.Set(x, y, sea.Dithered(t, x, y));
            const double wave = ValueNoise(x * 0.08, y * 0.9, 63);
            if (wave > 0.78) c.Set(x, y, sea[3]);
            const double fromColumn = std::abs(x - moonX) / (12 + (y - 262) * 0.5);
            if (fromColumn < 1 && ValueNoise(x * 0.25, y * 1.3, 64) > 0.55 + 0.35 * fromColumn)
                c.Set(x, y, glitter[y < 290 ? 2 : 1]);
        }
    // The beach: wet sand at the water's edge with a line of foam, then dry sand.
    for (int x = 0; x < c.Width(); ++x) {
        const double edge = 336 + 4 * std::sin(x * 0.021) + 2 * std::sin(x * 0.07);
        for (int y = int(edge); y < c.Height(); ++y) {
            const double depth = (y - edge) / (433 - edge);
            double shade = 0.35 + 0.6 * std::min(1.0, depth * 3.0) - 0.35 * depth +
                           0.2 * (FractalNoise(x * 0.08, y * 0.25, 3, 65) - 0.5);
            if (y - edge < 2) shade = 1.0;
            c.Set(x, y, sand.Dithered(std::clamp(shade, 0.0, 1.0), x, y));
        }
        if (HashNoise(x, 3, 66) > 0.7) c.Set(x, int(edge) - 1, glitter[1]);
    }
    // Shells and pebbles in the sand.
    Random rnd(67);
    for (int i = 0; i < 40; ++i) {
        const int x = rnd.Int(0, 640), y = rnd.Int(352, 431);
        c.Set(x, y, sand[4]);
        c.Set(x + 1, y, sand[1]);
    }
    // The palms where the spiders climb.
    Palm(c, 135, 84, 374, trunk, fronds, 71);
    Palm(c, 435, 78, 374, trunk, fronds, 72);
    return c;
}

}  // namespace plumora::assetgen
