#include "scenery.h"

#include <algorithm>
#include <cmath>

#include "noise.h"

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

void Trunk(Canvas& c, double cx, int top, int bottom, double halfWidth, const Ramp& bark, uint32_t seed) {
    for (int y = std::max(0, top); y < std::min(c.Height(), bottom); ++y) {
        const double foot = std::max(0.0, (y - (bottom - 24)) / 24.0);
        const double half = halfWidth * (1.0 + 0.55 * foot * foot) + 0.8 * std::sin(y * 0.05 + seed);
        const double sway = 1.5 * std::sin(y * 0.013 + seed * 0.7);
        for (int x = int(std::floor(cx + sway - half)); x <= int(std::ceil(cx + sway + half)); ++x) {
            const double u = (x + 0.5 - (cx + sway)) / half;  // -1 left .. 1 right
            if (std::abs(u) > 1.0) continue;
            double light = 0.72 - 0.55 * u - 0.3 * u * u;
            // Bark: long vertical grooves with some knots.
            const double groove = FractalNoise(x * 0.45, y * 0.05, 2, seed);
            if (groove < 0.36) light -= 0.3;
            if (HashNoise(x / 3, y / 9, seed + 5) > 0.93) light -= 0.2;
            c.Set(x, y, bark.Dithered(std::clamp(light, 0.0, 1.0), x, y));
        }
    }
}

void Crown(Canvas& c, double cx, double cy, double rx, double ry, const Ramp& leaves, uint32_t seed) {
    Random rnd(seed);
    // Blobs from the back (dark) to the front (light), each lit on its upper left.
    const int count = int(rx * ry / 40) + 12;
    for (int i = 0; i < count; ++i) {
        const double a = rnd.Range(0, 6.2831853), r = std::sqrt(rnd.Uniform());
        const double bx = cx + std::cos(a) * r * rx * 0.85, by = cy + std::sin(a) * r * ry * 0.85;
        const double br = rnd.Range(0.22, 0.36) * std::min(rx, ry);
        const double depth = double(i) / count;  // later blobs lie in front
        c.ForEllipse(bx, by, br, br * 0.9, [&](int x, int y) {
            const double nx = (x + 0.5 - bx) / br, ny = (y + 0.5 - by) / br;
            const double gx = (bx - cx) / rx, gy = (by - cy) / ry;  // where the blob sits in the crown
            double light = 0.45 + 0.25 * depth - 0.3 * (nx + ny) * 0.5 - 0.25 * (gx + gy) * 0.5;
            if (HashNoise(x, y, seed) > 0.86) light += 0.12;  // glints of single leaves
            c.Set(x, y, leaves.Dithered(std::clamp(light, 0.0, 1.0), x, y));
        });
    }
}

void Cloud(Canvas& c, double cx, double cy, double width, const Ramp& ramp, uint32_t seed) {
    Random rnd(seed);
    const int puffs = 7;
    for (int i = 0; i < puffs; ++i) {
        const double t = (i + 0.5) / puffs - 0.5;
        const double r = width * (0.16 + 0.12 * std::cos(t * 3.0)) * rnd.Range(0.85, 1.15);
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

}  // namespace plumora::assetgen
