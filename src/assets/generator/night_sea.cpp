#include <algorithm>
#include <cmath>
#include <vector>

#include "backgrounds.h"
#include "noise.h"
#include "portable_math.h"
#include "scenery.h"

namespace plumora::assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A point on a quadratic curve from a through control point m to b.
Point OnCurve(Point a, Point m, Point b, double t) {
    const double u = 1 - t;
    return Point{u * u * a.X + 2 * u * t * m.X + t * t * b.X, u * u * a.Y + 2 * u * t * m.Y + t * t * b.Y};
}

// One frond: a spine arching out of the crown and drooping under its own
// weight, with leaflets hanging from both sides, shorter towards the tip.
// The upper leaflets catch the moonlight, the lower ones stay dark.
void Frond(Canvas& c, Point crown, double angle, double length, double droop, const Ramp& ramp, int shade) {
    Point prev = crown;
    const int steps = int(length / 2.5);
    for (int i = 1; i <= steps; ++i) {
        const double s = double(i) / steps;
        const Point p{crown.X + math::Cos(angle) * length * s,
                      crown.Y + math::Sin(angle) * length * s * 0.8 + droop * s * s * length};
        const double tx = p.X - prev.X, ty = p.Y - prev.Y, tl = std::max(1e-6, math::Hypot(tx, ty));
        const double ux = tx / tl, uy = ty / tl;
        const double leaf = (11.0 - 7.0 * s) * (s < 0.12 ? s / 0.12 : 1.0);
        for (int side : {-1, 1}) {
            if (shade < 2 && (i + (side > 0 ? 1 : 0)) % 2) continue;  // sparser on the far fronds
            // Leaflets point forward along the spine and hang down a little.
            const double lx = ux * 0.55 - side * uy * 0.85, ly = uy * 0.55 + side * ux * 0.85;
            const Point end{p.X + lx * leaf, p.Y + ly * leaf + leaf * 0.22};
            const bool upper = end.Y < p.Y + leaf * 0.3;
            c.Capsule(p, end, 1.1, 0.6, ramp[std::clamp(shade + (upper ? 2 : -1), 0, ramp.Size() - 1)]);
        }
        c.Capsule(prev, p, 1.3 * (1 - s) + 0.7, 0.7, ramp[std::clamp(shade + 1, 0, ramp.Size() - 1)]);
        prev = p;
    }
}

// A palm: a curved, ringed trunk lit by the moon on the left, then two layers
// of fronds, the far ones darker, and coconuts under the crown.
void Palm(Canvas& c, double cx, int top, int bottom, double lean, const Ramp& trunk, const Ramp& fronds,
          uint32_t seed) {
    const Point foot{cx, double(bottom)}, head{cx + lean, double(top)};
    const Point bend{cx - lean * 0.6, (top + bottom) * 0.5};
    // The trunk row by row along the curve (its height grows evenly with the
    // curve's parameter), ringed every 7 px, the rings slanting with the lean.
    for (int y = top; y < bottom; ++y) {
        const double t = double(y - top) / (bottom - top);
        const Point mid = OnCurve(head, bend, foot, t);
        const double half = 4.6 + 3.0 * t + (y > bottom - 10 ? (y - bottom + 10) * 0.45 : 0);
        const double slope = OnCurve(head, bend, foot, std::min(1.0, t + 0.01)).X - mid.X;
        for (int x = int(std::floor(mid.X - half)); x <= int(std::ceil(mid.X + half)); ++x) {
            const double u = (x + 0.5 - mid.X) / half;
            if (std::abs(u) > 1) continue;
            double light = 0.78 - 0.55 * u - 0.15 * u * u;
            const double ring = std::fmod(y - top + 1.5 * u * u - slope * 6 * u + 70.0, 7.0);
            if (ring < 1.3) light -= 0.32;        // the dark seam under each ring
            else if (ring < 2.6) light += 0.12;   // its lit lip
            c.Set(x, y, trunk.Dithered(std::clamp(light, 0.0, 1.0), x, y));
        }
    }
    Random rnd(seed);
    const Point crown{head.X, head.Y + 2};
    // Far fronds behind, near fronds in front; the side ones reach furthest
    // and droop most.
    for (int layer = 0; layer < 2; ++layer) {
        const int count = layer == 0 ? 5 : 6;
        for (int f = 0; f < count; ++f) {
            // Spread out to the sides more than upwards.
            const double x = 2.0 * (f + 0.5) / count - 1.0;
            const double a = -kPi / 2 + (layer == 0 ? 0.5 : 0.58) * kPi * x * (1.3 - 0.3 * x * x) +
                             rnd.Range(-0.06, 0.06);
            const double side = std::abs(math::Cos(a));
            const double length = (layer == 0 ? 34 : 40) + 26 * side + rnd.Range(-4, 4);
            Frond(c, crown, a, length, 0.25 + 0.55 * side, fronds, layer == 0 ? 1 : 2);
        }
    }
    // Coconuts under the crown.
    for (int k = -1; k <= 1; ++k)
        c.Ellipse(crown.X + k * 4.5, crown.Y + 5 + std::abs(k), 2.6, 2.6, k == 0 ? trunk[1] : trunk[0]);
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
    const Ramp fronds{Hex(0x0C1236), Hex(0x16204E), Hex(0x22326C), Hex(0x3A5496), Hex(0x5A76B4)};

    // Sky: darker at the very top, then the even blue of the night, lighter
    // towards the horizon; brighter round the moon.
    const double moonX = 262, moonY = 70;
    for (int y = 0; y < 292; ++y)
        for (int x = 0; x < c.Width(); ++x) {
            double t = y < 70 ? 0.3 + 0.2 * y / 70.0 : (y < 200 ? 0.5 : 0.5 + 0.5 * (y - 200) / 92.0);
            const double d = math::Hypot(x - moonX, y - moonY);
            t = std::max(t, 0.78 - 0.5 * d / 100.0);
            c.Set(x, y, sky.Dithered(t, x, y));
        }
    StarField(c, 4, 270, 160, starInk, 61, 530, 0, 640, 60);
    // The moon, with a few darker seas on its face.
    c.ForEllipse(moonX, moonY, 24, 24, [&](int x, int y) {
        const double nx = (x + 0.5 - moonX) / 24, ny = (y + 0.5 - moonY) / 24;
        double light = 0.85 - 0.25 * (nx + ny);
        if (FractalNoise(x * 0.12, y * 0.12, 2, 62) < 0.38) light -= 0.4;
        c.Set(x, y, moon.Dithered(light, x, y));
    });
    // The sea, with bands of small waves and the moon's glitter.
    for (int y = 292; y < 356; ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const double t = 0.55 - 0.5 * (y - 292) / 64.0;
            c.Set(x, y, sea.Dithered(t, x, y));
            const double wave = ValueNoise(x * 0.08, y * 0.9, 63);
            if (wave > 0.78) c.Set(x, y, sea[3]);
            const double fromColumn = std::abs(x - moonX) / (12 + (y - 292) * 0.6);
            if (fromColumn < 1 && ValueNoise(x * 0.25, y * 1.3, 64) > 0.55 + 0.35 * fromColumn)
                c.Set(x, y, glitter[y < 316 ? 2 : 1]);
        }
    // The beach: wet sand at the water's edge with a line of foam, then dry sand.
    for (int x = 0; x < c.Width(); ++x) {
        const double edge = 348 + 4 * math::Sin(x * 0.021) + 2 * math::Sin(x * 0.07);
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
    // A rock out at sea, its moonlit side towards the left.
    c.ForPolygon({{548, 304}, {556, 296}, {566, 293}, {578, 298}, {586, 306}}, [&](int x, int y) {
        c.Set(x, y, x < 562 ? trunk[1] : trunk[0]);
    });
    // A rowing boat drawn up on the sand, bow to the right: a curved dark
    // hull, the moonlit gunwale and a seat.
    const Ramp boat{Hex(0x241E46), Hex(0x3A3266), Hex(0x5A4C86), Hex(0x8A7CAE)};
    std::vector<Point> hull{{226, 398}, {324, 394}};
    for (int k = 0; k <= 10; ++k) {
        const double t = k / 10.0;
        hull.push_back(Point{324 - 98 * t, 394 + 4 * t + 22 * math::Sin(kPi * math::Pow(t, 0.7)) * 0.9});
    }
    c.ForPolygon(hull, [&](int x, int y) { c.Set(x, y, boat[y < 402 ? 2 : (x < 250 ? 1 : 0)]); });
    c.Capsule({226, 398}, {324, 394}, 1.6, 1.2, boat[3]);
    c.Rect(266, 399, 270, 412, boat[3]);
    c.Capsule({292, 396}, {306, 374}, 1.2, 1.0, boat[2]);  // an oar leaning on it
    // The palms where the spiders climb: the left one tall and leaning out to
    // the left, the right one shorter (its spider climbs no higher than 120)
    // and bending towards the sea on the right.
    Palm(c, 135, 62, 380, -16, trunk, fronds, 71);
    Palm(c, 433, 104, 376, 14, trunk, fronds, 72);
    return c;
}

}  // namespace plumora::assetgen
