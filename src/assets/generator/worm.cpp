#include <cmath>

#include "sprite_palette.h"
#include "sprites.h"

namespace plumora::assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The worm's centre line at x for wriggle step `step` (0..2): a wave that
// runs from the head to the tail.
double CentreY(double x, int step) {
    const double lift = x > 22 ? (x - 22) * 0.35 : 0.0;  // the head is held up a little
    return 23.0 + 2.4 * std::sin(2 * kPi * x / 17.0 + step * 2 * kPi / 3.0) * (0.4 + 0.6 * x / 28.0) * 0.9 - lift;
}

double Radius(double x) {
    if (x < 8) return 2.6 + (x - 3) * 0.24;
    if (x > 24) return 4.0 - (x - 24) * 0.12;
    return 3.8 + 0.2 * std::sin((x - 8) / 16.0 * kPi);
}

Canvas PaintWorm(int step) {
    Canvas c(32, 32);
    const Ramp& pink = ink::WormPink();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            if (px < 2.5 || px > 29.5) continue;
            // Nearest point of the body's centre line, searched along x.
            double best = 1e9, bestX = px;
            for (double sx = 3.0; sx <= 28.0; sx += 0.25) {
                const double dx = px - sx, dy = py - CentreY(sx, step);
                const double d = std::sqrt(dx * dx + dy * dy) / Radius(sx);
                if (d < best) best = d, bestX = sx;
            }
            if (best > 1.0) continue;
            const double across = (py - CentreY(bestX, step)) / Radius(bestX);  // -1 top .. 1 bottom
            double light = 0.62 - 0.42 * across - 0.25 * across * across;
            const bool ring = std::fmod(bestX + 0.5, 3.2) < 0.8 && bestX < 27 && bestX > 4;
            const bool saddle = bestX > 18 && bestX < 22.5;
            if (ring) light -= 0.22;
            if (saddle) light += 0.12;
            c.Set(x, y, pink.Banded(light), 1);
        }
    OutlineSprite(c);
    // Eye and smile on the head.
    const int hx = 25, hy = int(std::floor(CentreY(26, step))) - 2;
    c.Rect(hx, hy, hx + 2, hy + 2, ink::kOutline);
    c.Set(hx, hy, ink::kEyeShine);
    c.Set(hx + 3, hy + 3, pink[0]);
    c.Set(hx + 2, hy + 4, pink[0]);
    return c;
}

}  // namespace

Canvas PaintWormStrip() {
    Canvas strip(96, 32);
    for (int i = 0; i < 3; ++i) strip.Blit(PaintWorm(i), i * 32, 0);
    return strip;
}

}  // namespace plumora::assetgen
