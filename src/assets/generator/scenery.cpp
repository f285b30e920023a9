#include "scenery.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "noise.h"
#include "portable_math.h"

namespace plumora::assetgen {

void SkyGradient(Canvas& c, int y0, int y1, const Ramp& ramp, double t0, double t1) {
    for (int y = std::max(0, y0); y < std::min(c.Height(), y1); ++y) {
        const double t = t0 + (t1 - t0) * (y - y0) / std::max(1, y1 - 1 - y0);
        for (int x = 0; x < c.Width(); ++x) c.Set(x, y, ramp.Dithered(t, x, y));
    }
}

double RidgeY(double x, double base, double amplitude, double scale, uint32_t seed) {
    return base + amplitude * (FractalNoise(x / scale, 0.5, 4, seed) - 0.5) * 2.0;
}

void Ridge(Canvas& c, double base, double amplitude, double scale, uint32_t seed, const Ramp& ramp, double t0,
           double t1, double depth) {
    for (int x = 0; x < c.Width(); ++x) {
        const double top = RidgeY(x, base, amplitude, scale, seed);
        for (int y = std::max(0, int(std::ceil(top))); y < c.Height(); ++y) {
            const double t = t0 + (t1 - t0) * std::clamp((y - top) / depth, 0.0, 1.0);
            c.Set(x, y, ramp.Dithered(t, x, y));
        }
    }
}

double TrunkCentre(double cx, int top, int bottom, double bend, double y) {
    const double t = std::clamp((y - top) / std::max(1.0, double(bottom - top)), 0.0, 1.0);
    // Straight at the foot, leaning more and more towards the top.
    return cx + bend * (1 - t) * (1 - t);
}

double TrunkHalfWidth(int top, int bottom, double halfWidth, double taper, double y) {
    const double t = std::clamp((y - top) / std::max(1.0, double(bottom - top)), 0.0, 1.0);
    const double foot = std::max(0.0, (y - (bottom - 26)) / 26.0);
    return halfWidth * (taper + (1 - taper) * t) + halfWidth * 0.9 * foot * foot * foot;
}

void Trunk(Canvas& c, double cx, int top, int bottom, double halfWidth, const Ramp& bark, uint32_t seed,
           double taper, double bend) {
    for (int y = std::max(0, top); y < std::min(c.Height(), bottom); ++y) {
        const double half = TrunkHalfWidth(top, bottom, halfWidth, taper, y);
        const double mid = TrunkCentre(cx, top, bottom, bend, y);
        for (int x = int(std::floor(mid - half)); x <= int(std::ceil(mid + half)); ++x) {
            const double u = (x + 0.5 - mid) / half;  // -1 left .. 1 right
            if (std::abs(u) > 1.0) continue;
            // Round in section, lit from the left.
            double light = 0.7 - 0.5 * u - 0.25 * u * u;
            // Bark: grooves that follow the trunk's own curve, in few solid
            // shades, and a knot here and there.
            const double groove = FractalNoise(u * half * 0.35 + seed, y * 0.035, 2, seed);
            if (groove < 0.34) light -= 0.28;
            else if (groove > 0.7 && u < 0.2) light += 0.12;
            if (HashNoise(int((u + 1) * 3), y / 14, seed + 5) > 0.95) light -= 0.22;
            c.Set(x, y, bark.Dithered(std::clamp(light, 0.0, 1.0), x, y));
        }
    }
    // Roots reaching out over the ground on both sides.
    const double foot = TrunkCentre(cx, top, bottom, bend, bottom - 1);
    const double base = TrunkHalfWidth(top, bottom, halfWidth, taper, bottom - 1);
    Branch(c, {foot - base * 0.6, bottom - 6.0}, {foot - base * 1.9, bottom + 2.0}, halfWidth * 0.45, 1.2, bark);
    Branch(c, {foot + base * 0.6, bottom - 6.0}, {foot + base * 1.8, bottom + 1.0}, halfWidth * 0.42, 1.2, bark);
    Branch(c, {foot - base * 0.1, bottom - 4.0}, {foot - base * 0.7, bottom + 4.0}, halfWidth * 0.4, 1.4, bark);
}

void Crown(Canvas& c, double cx, double cy, double rx, double ry, const Ramp& leaves, uint32_t seed) {
    Random rnd(seed);
    // Leaf clusters on a jittered grid inside the crown, painted from the top
    // down so that each lower cluster overlaps the shadowed underside of the
    // ones above it.
    // At most 26 px, even where that is below the lower bound (a wide, flat
    // crown): std::clamp with its bounds crossed is undefined, and the C++
    // libraries answer differently.
    const double size = std::min(std::max(std::sqrt(rx * ry) * 0.42, std::min(rx, ry) * 0.6), 26.0);
    struct Cluster {
        double X, Y, R;
        int Bumps;
        double Turn;
    };
    std::vector<Cluster> clusters;
    const double step = size * 1.15;
    for (double y = cy - ry + size * 0.7; y <= cy + ry - size * 0.5; y += step * 0.8)
        for (double x = cx - rx + size * 0.7; x <= cx + rx - size * 0.7; x += step) {
            const double jx = x + rnd.Range(-0.4, 0.4) * size, jy = y + rnd.Range(-0.3, 0.3) * size;
            const double ex = (jx - cx) / rx, ey = (jy - cy) / ry;
            if (ex * ex + ey * ey > 0.8) continue;
            clusters.push_back(Cluster{jx, jy, size * rnd.Range(0.72, 1.3), rnd.Int(6, 9), rnd.Range(0, 6.28)});
        }
    if (clusters.empty()) clusters.push_back(Cluster{cx, cy, std::min(rx, ry), 7, 0.0});
    std::stable_sort(clusters.begin(), clusters.end(), [](const Cluster& a, const Cluster& b) { return a.Y < b.Y; });
    for (const Cluster& k : clusters) {
        const double reach = k.R * 1.05;
        c.ForEllipse(k.X, k.Y, reach, reach * 0.85, [&](int x, int y) {
            const double dx = (x + 0.5 - k.X) / k.R, dy = (y + 0.5 - k.Y) / (k.R * 0.85);
            const double d = math::Hypot(dx, dy);
            // A scalloped edge: the clumps of leaves at the rim of the cluster.
            const double angle = math::Atan2(dy, dx);
            const double rim = 0.86 + 0.14 * std::abs(math::Cos(angle * k.Bumps * 0.5 + k.Turn));
            if (d > rim) return;
            const double nx = dx / rim, ny = dy / rim;
            const double gx = (k.X - cx) / rx, gy = (k.Y - cy) / ry;
            // Each cluster lit on its upper left and dark on its lower right;
            // the crown as a whole brighter at the top and towards the light.
            double light = 0.55 - 0.3 * nx - 0.42 * ny - 0.12 * gx - 0.2 * gy;
            if (d > rim - 0.16 && ny > 0.1) light -= 0.25;  // the shadowed underside
            // Single leaves catching the light on the lit side.
            if (ny < 0 && HashNoise(x / 2, y, seed + 11) > 0.9) light += 0.2;
            c.Set(x, y, leaves.Dithered(std::clamp(light, 0.0, 1.0), x, y));
        });
    }
}

void Cloud(Canvas& c, double cx, double cy, double width, const Ramp& ramp, uint32_t seed) {
    Random rnd(seed);
    const int puffs = 7;
    for (int i = 0; i < puffs; ++i) {
        const double t = (i + 0.5) / puffs - 0.5;
        const double r = width * (0.16 + 0.12 * math::Cos(t * 3.0)) * rnd.Range(0.85, 1.15);
        const double px = cx + t * width * 0.9, py = cy - r * 0.45 + rnd.Range(-2, 2);
        c.ForEllipse(px, py, r, r * 0.8, [&](int x, int y) {
            const double ny = (y + 0.5 - py) / (r * 0.8), nx = (x + 0.5 - px) / r;
            const double light = 0.85 - 0.45 * std::max(0.0, ny) - 0.15 * nx;
            c.Set(x, y, ramp.Dithered(std::clamp(light, 0.0, 1.0), x, y));
        });
    }
}

void GrassBlades(Canvas& c, int y0, int y1, const Ramp& ramp, uint32_t seed, int count) {
    Random rnd(seed);
    for (int i = 0; i < count; ++i) {
        const double depth = rnd.Uniform();
        const int y = y0 + int(depth * depth * (y1 - y0));
        const int x = rnd.Int(0, c.Width());
        const int height = 2 + int((3 + 6 * double(y - y0) / std::max(1, y1 - y0)) * rnd.Range(0.6, 1.2));
        const double lean = rnd.Range(-0.5, 0.5);
        const Rgb colour = ramp[rnd.Int(ramp.Size() / 2, ramp.Size())];
        for (int k = 0; k < height; ++k) c.Set(x + int(std::lround(lean * k)), y - k, colour);
    }
}

void Flower(Canvas& c, int x, int y, Rgb petal, Rgb petalShade, Rgb centre) {
    c.Set(x, y - 1, petal);
    c.Set(x - 1, y, petal);
    c.Set(x + 1, y, petalShade);
    c.Set(x, y + 1, petalShade);
    c.Set(x, y, centre);
}


void Boulder(Canvas& c, double cx, double cy, double rx, double ry, const Ramp& ramp, uint32_t seed) {
    // Radius wobbles with the angle; the bottom is flattened where it sits.
    std::vector<Point> outline;
    constexpr int kCorners = 18;
    for (int i = 0; i < kCorners; ++i) {
        const double a = 2 * 3.14159265358979 * i / kCorners;
        const double wobble = 0.82 + 0.3 * HashNoise(i, 0, seed);
        double y = cy + math::Sin(a) * ry * wobble;
        y = std::min(y, cy + ry * 0.55);
        outline.push_back(Point{cx + math::Cos(a) * rx * wobble, y});
    }
    c.ForPolygon(outline, [&](int x, int y) {
        const double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
        // Facets: the light steps with the noise, so the stone looks chipped.
        const double facet = FractalNoise(x * 0.18, y * 0.18, 2, seed + 3) - 0.5;
        double light = 0.62 - 0.42 * nx - 0.5 * ny + 0.5 * facet;
        if (FractalNoise(x * 0.3, y * 0.9, 2, seed + 9) < 0.2) light -= 0.35;  // cracks
        c.Set(x, y, ramp.Dithered(std::clamp(light, 0.0, 1.0), x, y));
    });
}

void StarField(Canvas& c, int y0, int y1, int count, const Ramp& ramp, uint32_t seed, int clearX0, int clearY0,
               int clearX1, int clearY1) {
    Random rnd(seed);
    for (int i = 0; i < count; ++i) {
        const int x = rnd.Int(2, c.Width() - 2), y = rnd.Int(y0, y1);
        const int kind = rnd.Int(0, 10);
        if (x >= clearX0 && x < clearX1 && y >= clearY0 && y < clearY1) continue;
        const Rgb bright = ramp[ramp.Size() - 1], dim = ramp[rnd.Int(0, ramp.Size() - 1)];
        if (kind == 0) {  // a bright star with rays
            c.Set(x, y, bright);
            c.Set(x - 1, y, dim);
            c.Set(x + 1, y, dim);
            c.Set(x, y - 1, dim);
            c.Set(x, y + 1, dim);
        } else {
            c.Set(x, y, kind < 4 ? bright : dim);
        }
    }
}

void Branch(Canvas& c, Point a, Point b, double ra, double rb, const Ramp& bark) {
    const double vx = b.X - a.X, vy = b.Y - a.Y, len = std::max(1e-6, std::sqrt(vx * vx + vy * vy));
    double nx = -vy / len, ny = vx / len;
    if (nx * -0.5 + ny * -0.8 < 0) nx = -nx, ny = -ny;
    c.ForCapsule(a, b, ra, rb, [&](int x, int y) {
        const double qx = x + 0.5 - a.X, qy = y + 0.5 - a.Y;
        const double t = std::clamp((qx * vx + qy * vy) / (len * len), 0.0, 1.0);
        const double r = std::max(0.5, ra + (rb - ra) * t);
        const double across = (qx * nx + qy * ny) / r;
        c.Set(x, y, bark.Dithered(std::clamp(0.45 + 0.4 * across, 0.0, 1.0), x, y));
    });
}

}  // namespace plumora::assetgen
