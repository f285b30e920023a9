#include <cmath>

#include "portable_math.h"
#include "sprite_palette.h"
#include "sprites.h"

namespace plumora::assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTail = 4.5;
constexpr double kHead = 26.0;

// The worm's centre line at x for wriggle step `step` (0..2): a wave that
// runs from the head back to the tail; the head is held up a little.
double CentreY(double x, int step) {
    const double wave = math::Sin(2 * kPi * x / 16.0 + step * 2 * kPi / 3.0);
    const double lift = x > 20 ? (x - 20) * 0.45 : 0.0;
    return 22.5 + 2.6 * wave * (0.35 + 0.65 * (x - kTail) / (kHead - kTail)) - lift;
}

// Half the body's thickness at x: thin tail, plump middle, round head.
double Radius(double x) {
    const double t = (x - kTail) / (kHead - kTail);
    return 2.3 + 2.4 * math::Sin(std::min(1.0, t * 1.25) * kPi * 0.5);
}

Canvas PaintWorm(int step) {
    Canvas c(32, 32);
    const Ramp& pink = ink::WormPink();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // Nearest point of the centre line, in units of the local radius.
            double best = 1e9, bestX = px;
            for (double sx = kTail; sx <= kHead; sx += 0.125) {
                const double dx = px - sx, dy = py - CentreY(sx, step);
                const double d = std::sqrt(dx * dx + dy * dy) / Radius(sx);
                if (d < best) best = d, bestX = sx;
            }
            if (best > 1.0) continue;
            const double across = (py - CentreY(bestX, step)) / Radius(bestX);  // -1 top .. 1 bottom
            double light = 0.58 - 0.5 * across;
            // Rings every three pixels along the body, none on the head; a
            // paler band (the saddle) behind the head.
            const bool head = bestX > kHead - 4.5;
            const double ringAt = std::fmod(bestX - kTail, 3.5);
            const bool ring = !head && ringAt < 0.9 && bestX > kTail + 2.0;
            if (ring) light -= 0.3;
            if (bestX > 17.0 && bestX < 21.0) light += 0.12;
            if (across < -0.3 && across > -0.8 && !ring) light += 0.22;  // shine along the back
            c.Set(x, y, pink.Banded(light), 1);
        }
    OutlineSprite(c);
    // Eye and smile on the head.
    int top = 0;
    while (top < 31 && !c.Filled(24, top)) ++top;  // the head's top edge above the eye
    c.Rect(23, top + 2, 26, top + 5, ink::kOutline);
    c.Set(23, top + 2, ink::kEyeShine);
    c.Set(28, top + 6, pink[0]);
    c.Set(27, top + 7, pink[0]);
    c.Set(26, top + 7, pink[0]);
    return c;
}

}  // namespace

Canvas PaintWormStrip() {
    Canvas strip(96, 32);
    for (int i = 0; i < 3; ++i) strip.Blit(PaintWorm(i), i * 32, 0);
    return strip;
}

}  // namespace plumora::assetgen
