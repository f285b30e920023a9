#include "shading.h"

#include <algorithm>
#include <cmath>

namespace plumora::assetgen {

double RoundLight(double nx, double ny) {
    const double r2 = nx * nx + ny * ny;
    const double nz = std::sqrt(std::max(0.0, 1.0 - std::min(r2, 1.0)));
    // Light from the upper left and a little in front.
    const double lx = -0.48, ly = -0.62, lz = 0.62;
    const double d = nx * lx + ny * ly + nz * lz;
    return std::clamp(0.5 + 0.55 * d, 0.0, 1.0);
}

std::function<Rgb(int, int)> RoundShade(const Ramp& ramp, double cx, double cy, double rx, double ry,
                                        double bias) {
    return [ramp, cx, cy, rx, ry, bias](int x, int y) {
        const double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
        return ramp.Banded(RoundLight(nx, ny) + bias);
    };
}

void ShadedEllipse(Canvas& c, double cx, double cy, double rx, double ry, const Ramp& ramp, int part,
                   double bias) {
    const auto shade = RoundShade(ramp, cx, cy, rx, ry, bias);
    c.ForEllipse(cx, cy, rx, ry, [&](int x, int y) { c.Set(x, y, shade(x, y), part); });
}

void ShadedCapsule(Canvas& c, Point a, Point b, double ra, double rb, const Ramp& ramp, int part, double bias) {
    // Shade across the stroke: the distance from its centre line, signed so
    // that the upper-left side is lit.
    const double vx = b.X - a.X, vy = b.Y - a.Y, len2 = std::max(1e-9, vx * vx + vy * vy);
    const double len = std::sqrt(len2);
    double px = -vy / len, py = vx / len;  // unit normal
    if (px * -0.48 + py * -0.62 < 0) px = -px, py = -py;  // point it towards the light
    c.ForCapsule(a, b, ra, rb, [&](int x, int y) {
        const double qx = x + 0.5 - a.X, qy = y + 0.5 - a.Y;
        const double t = std::clamp((qx * vx + qy * vy) / len2, 0.0, 1.0);
        const double r = std::max(0.5, ra + (rb - ra) * t);
        const double across = (qx * px + qy * py) / r;  // -1 (shadow side) .. 1 (lit side)
        c.Set(x, y, ramp.Banded(std::clamp(0.5 + 0.45 * across, 0.0, 1.0) + bias),
              part);
    });
}

}  // namespace plumora::assetgen
