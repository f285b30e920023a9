#include <algorithm>
#include <cmath>

#include "shading.h"
#include "sprite_palette.h"
#include "sprites.h"

namespace plumora::assetgen {

namespace {

constexpr int kWidth = 117;
constexpr int kHeight = 56;
constexpr double kPi = 3.14159265358979323846;
constexpr double kGround = 54.0;

// Where a foot is, relative to its hip, at gait phase p in [0, 1): on the
// ground and moving back for most of the cycle, then lifted and swung forward.
Point FootAt(double p) {
    constexpr double stance = 0.62, reach = 11.0;
    if (p < stance) return Point{reach - 2 * reach * (p / stance), 0};
    const double u = (p - stance) / (1 - stance);
    const double s = u * u * (3 - 2 * u);
    return Point{-reach + 2 * reach * s, -7.5 * std::sin(kPi * u)};
}

// Two-bone leg from hip to foot; the joint bends forward (front legs) or back.
void PaintLeg(Canvas& c, Point hip, Point foot, bool front, double bias, int part) {
    constexpr double upper = 13.5, lower = 12.5;
    double dx = foot.X - hip.X, dy = foot.Y - hip.Y;
    double d = std::sqrt(dx * dx + dy * dy);
    const double maxLen = upper + lower - 0.2;
    if (d > maxLen) {
        foot = Point{hip.X + dx / d * maxLen, hip.Y + dy / d * maxLen};
        dx = foot.X - hip.X, dy = foot.Y - hip.Y, d = maxLen;
    }
    const double a = (upper * upper - lower * lower + d * d) / (2 * d);
    const double h = std::sqrt(std::max(0.0, upper * upper - a * a));
    const double mx = hip.X + dx * a / d, my = hip.Y + dy * a / d;
    // Perpendicular to the hip-foot line, pointing forward (+x) or back.
    double px = -dy / d, py = dx / d;
    if ((px > 0) != front) px = -px, py = -py;
    const Point joint{mx + px * h, my + py * h};
    ShadedCapsule(c, hip, joint, 5.5, 4.0, ink::TigerOrange(), part, bias);
    ShadedCapsule(c, joint, foot, 3.8, 3.2, ink::TigerOrange(), part, bias);
    ShadedEllipse(c, foot.X + 2.0, foot.Y - 1.0, 4.5, 2.6, ink::TigerOrange(), part, bias + 0.1);
}

// Small integer hash for the stripes' irregular lengths.
double Hash(int n) {
    unsigned v = unsigned(n) * 2654435761u;
    v ^= v >> 15;
    v *= 2246822519u;
    v ^= v >> 13;
    return (v & 0xFFFF) / 65535.0;
}

bool OnStripe(int x, int y, double bob) {
    const double wave = x + 2.6 * std::sin((y - bob) * 0.33 + x * 0.05);
    const int band = int(std::floor(wave / 7.0));
    const double f = wave / 7.0 - band;
    const double reach = 26 + 9 * Hash(band);  // how far down the side this stripe runs
    const double width = 0.26 + 0.08 * Hash(band + 99);
    return f < width && (y - bob) < reach;
}

Canvas PaintTiger(double phase) {
    Canvas c(kWidth, kHeight);
    const double bob = std::round(-std::cos(phase * 4 * kPi) * 0.6 + 0.4);  // up a pixel twice a stride
    const Point nearShoulder{86, 33 + bob}, farShoulder{80, 33 + bob};
    const Point nearHip{33, 31 + bob}, farHip{39, 31 + bob};
    auto foot = [&](Point hip, double p) {
        const Point f = FootAt(std::fmod(p + 1.0, 1.0));
        return Point{hip.X + f.X, kGround - 1 + f.Y};
    };

    // Far legs, in shade, behind the body.
    PaintLeg(c, farHip, foot(farHip, phase), false, -0.32, 1);
    PaintLeg(c, farShoulder, foot(farShoulder, phase + 0.25), true, -0.32, 2);

    // Tail: a curve up and back, with a dark tip.
    const Point tail[5] = {{26, 22 + bob}, {15, 19 + bob}, {8, 13 + bob}, {5.5, 6 + bob}, {8, 2 + bob}};
    for (int i = 0; i < 4; ++i)
        ShadedCapsule(c, tail[i], tail[i + 1], 3.2 - 0.35 * i, 2.9 - 0.35 * i, ink::TigerOrange(), 3, 0.05);
    c.ForCapsule(tail[3], tail[4], 2.0, 1.9, [&](int x, int y) {
        if (y < 6 + bob) c.Set(x, y, ink::TigerStripe()[1], 3);
    });

    // Body: haunch, barrel and chest as one part.
    const int body = 10;
    ShadedEllipse(c, 58, 27 + bob, 32, 12.5, ink::TigerOrange(), body, 0.05);
    ShadedEllipse(c, 33, 26 + bob, 12.5, 12.5, ink::TigerOrange(), body, 0.05);
    ShadedEllipse(c, 84, 28 + bob, 13.5, 13, ink::TigerOrange(), body, 0.08);
    // Belly and chest fur.
    const auto cream = RoundShade(ink::TigerCream(), 60, 22 + bob, 34, 16, 0.1);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (!c.Filled(x, y) || c.Part(x, y) != body) continue;
            const double belly = 34.5 + bob - 0.0025 * (x - 60) * (x - 60);
            const bool chest = (x - 92) * (x - 92) / 60.0 + (y - 33 - bob) * (y - 33 - bob) / 50.0 < 1.0;
            if (y > belly || chest) c.Set(x, y, cream(x, y), body);
            else if (OnStripe(x, y, bob) && x < 92) c.Set(x, y, ink::TigerStripe()[(x + y) % 3 == 0 ? 1 : 0], body);
        }

    // Near legs in front of the body.
    PaintLeg(c, nearHip, foot(nearHip, phase + 0.5), false, 0.0, 11);
    PaintLeg(c, nearShoulder, foot(nearShoulder, phase + 0.75), true, 0.0, 12);
    for (int part : {11, 12})
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (c.Filled(x, y) && c.Part(x, y) == part && y < 46 && OnStripe(x + 3, y + 9, 0))
                    c.Set(x, y, ink::TigerStripe()[0], part);

    // Head: ears, skull, muzzle.
    const double hy = 20 + bob;
    const int head = 13;
    c.Polygon({{90, hy - 6}, {92, hy - 14}, {98, hy - 8}}, ink::TigerOrange()[2], head);
    c.Polygon({{99, hy - 9}, {103, hy - 15}, {106, hy - 6}}, ink::TigerOrange()[3], head);
    ShadedEllipse(c, 99, hy, 11.5, 10.5, ink::TigerOrange(), head, 0.1);
    const auto muzzle = RoundShade(ink::TigerCream(), 106, hy + 3, 8, 6, 0.15);
    c.ForEllipse(107, hy + 4.5, 7.5, 5.5, [&](int x, int y) { c.Set(x, y, muzzle(x, y), head); });
    c.ForEllipse(96, hy + 6, 6, 4, [&](int x, int y) { c.Set(x, y, muzzle(x, y), head); });
    // Forehead and cheek stripes.
    for (const auto& s : {std::pair<Point, Point>{{96, hy - 9}, {97, hy - 5}}, {{100, hy - 10}, {100, hy - 6}},
                          {{90, hy - 1}, {94, hy + 1}}, {{89, hy + 3}, {93, hy + 4}}})
        c.Capsule(s.first, s.second, 0.9, 0.6, ink::TigerStripe()[0], head);

    OutlineSprite(c);

    // Eye, nose, mouth and ear insides.
    c.Rect(101, int(hy) - 4, 104, int(hy) - 2, ink::Leaf()[3]);
    c.Set(103, int(hy) - 3, ink::kOutline);
    c.Set(102, int(hy) - 3, ink::kOutline);
    c.Rect(112, int(hy) + 1, 115, int(hy) + 3, ink::WormPink()[1]);
    c.Set(112, int(hy) + 1, ink::WormPink()[2]);
    for (int x = 106; x <= 112; ++x) c.Set(x, int(hy) + 7 + (x > 109 ? -1 : 0), ink::TigerStripe()[0]);
    c.Set(92, int(hy) - 10, ink::WormPink()[0]);
    c.Set(102, int(hy) - 11, ink::WormPink()[0]);
    return c;
}

}  // namespace

Canvas PaintTigerStrip() {
    Canvas strip(16 * kWidth, kHeight);
    // Patterns 1 to 15 are one even stride of fifteen steps, so the tiger that
    // plays only those loops smoothly; pattern 0 sits halfway between 15 and
    // 1, so playing all sixteen loops smoothly too.
    for (int i = 0; i < 16; ++i) {
        const double phase = i == 0 ? 14.5 / 15.0 : (i - 1) / 15.0;
        strip.Blit(PaintTiger(phase), i * kWidth, 0);
    }
    return strip;
}

}  // namespace plumora::assetgen
