#include <algorithm>
#include <cmath>

#include "portable_math.h"
#include "sprite_palette.h"
#include "sprites.h"

namespace plumora::assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRings = 6;          // ring segments between the tail and the head
constexpr double kHeadShare = 0.2;  // the last fifth of the body is the head end
constexpr double kSaddle = 0.72;    // where the pale saddle band sits

// A point of the body at s (0 tail .. 1 head) in crawl step `step` (0..2).
struct BodyPoint {
    double X, Y, Radius;
};

// The crawl: a wave of contraction runs from the head back to the tail. Where
// it passes, the rings bunch up, grow fat and hump a little; elsewhere they
// stretch thin. The tail end stays where it is from step to step and the head
// reaches forward and back with the wave, so the body's length breathes.
double Squeeze(double s, int step) { return math::Cos(2 * kPi * (1.3 * s + step / 3.0)); }

BodyPoint BodyAt(double s, int step) {
    // x(s) is the integral of a stretch factor 1 - 0.35 * squeeze.
    const double k = 2 * kPi * 1.3, p = 2 * kPi * step / 3.0;
    const double along = s - 0.35 * (math::Sin(k * s + p) - math::Sin(p)) / k;
    const double x = 3.5 + 21.5 * along;
    const double bunch = std::max(0.0, Squeeze(s, step));
    const double head = s > 1 - kHeadShare ? (s - (1 - kHeadShare)) / kHeadShare : 0.0;
    const double y = 23.0 - 2.2 * bunch * (0.3 + s) - 3.0 * head * head;
    // A thin tail, a plump body that fattens where it bunches, a round head.
    const double taper = std::min(1.0, s * 2.6);
    const double r = 1.3 + 2.5 * math::Sin(taper * kPi * 0.5) + 0.8 * bunch * taper + 0.3 * head;
    return BodyPoint{x, y, r};
}

Canvas PaintWorm(int step) {
    Canvas c(32, 32);
    const Ramp& pink = ink::WormPink();
    constexpr int kSamples = 320;
    BodyPoint points[kSamples + 1];
    for (int i = 0; i <= kSamples; ++i) points[i] = BodyAt(double(i) / kSamples, step);
    // Where the rings part, along the body: close together where it bunches.
    double grooves[kRings + 1];
    for (int i = 0; i <= kRings; ++i) grooves[i] = BodyAt(double(i) / kRings * (1 - kHeadShare), step).X;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // The body point this pixel belongs to: the one whose disc edge
            // is nearest, later (nearer the head) winning ties, so the head
            // lies over the neck.
            double best = 1e9;
            int at = 0;
            for (int i = 0; i <= kSamples; ++i) {
                const double dx = px - points[i].X, dy = py - points[i].Y;
                const double d = std::sqrt(dx * dx + dy * dy) - points[i].Radius;
                if (d <= best) best = d, at = i;
            }
            if (best > 0.0) continue;
            const double s = double(at) / kSamples;
            const BodyPoint& b = points[at];
            const double across = std::clamp((py - b.Y) / b.Radius, -1.0, 1.0);  // -1 top .. 1 belly
            // Round across the body, lit from above: the back, a shine along
            // it, the flank, and the underside in shade.
            int shade = across < -0.62 ? 3 : across < -0.2 ? 4 : across < 0.3 ? 3 : across < 0.7 ? 2 : 1;
            const bool saddle = std::abs(s - kSaddle) < 0.05;
            if (s < 1 - kHeadShare && !saddle && x > int(grooves[0])) {
                // Ring segments: each bulge carries its own shine, and a groove
                // of one pixel column, two shades darker, parts it from the next.
                int ring = 0;
                while (ring + 1 < kRings && px >= grooves[ring + 1]) ++ring;
                const double f = (px - grooves[ring]) / (grooves[ring + 1] - grooves[ring]);
                if (shade == 4 && (f < 0.25 || f > 0.8)) shade = 3;
                for (int i = 1; i < kRings; ++i)
                    if (x == int(grooves[i])) shade = std::max(1, shade - 2);
            }
            if (saddle) shade = std::min(4, shade + 1);  // the saddle: a pale band
            c.Set(x, y, pink[shade], 1);
        }
    OutlineSprite(c);
    // The head: a dark eye with a shine near its front, a mouth line under it.
    const BodyPoint head = BodyAt(0.96, step);
    const int ex = int(head.X + 0.5), ey = int(head.Y - 1.0);
    c.Rect(ex - 1, ey - 1, ex + 1, ey + 1, ink::kOutline);
    c.Set(ex - 1, ey - 1, ink::kEyeShine);
    const int mx = int(head.X + head.Radius - 0.5), my = int(head.Y + 1.5);
    for (int i = 0; i < 3; ++i)
        if (c.Filled(mx - i, my + (i > 0)) && c.At(mx - i, my + (i > 0)) != ink::kOutline)
            c.Set(mx - i, my + (i > 0), pink[0]);
    return c;
}

}  // namespace

Canvas PaintWormStrip() {
    Canvas strip(96, 32);
    for (int i = 0; i < 3; ++i) strip.Blit(PaintWorm(i), i * 32, 0);
    return strip;
}

}  // namespace plumora::assetgen
