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
constexpr double kGround = 54.5;  // where the paws stand

// Where a paw is, relative to its shoulder or hip, at gait phase p in [0, 1):
// on the ground and moving back for most of the stride, then lifted and
// swung forward.
Point PawAt(double p) {
    constexpr double stance = 0.6, reach = 10.0;
    if (p < stance) return Point{reach - 2 * reach * (p / stance), 0};
    const double u = (p - stance) / (1 - stance);
    const double s = u * u * (3 - 2 * u);
    return Point{-reach + 2 * reach * s, -6.0 * std::sin(kPi * u)};
}

// The joint of a two-bone limb from `root` to `end`, bent forward or back.
Point Joint(Point root, Point end, double upper, double lower, bool forward) {
    const double length = std::max(1e-6, std::hypot(end.X - root.X, end.Y - root.Y));
    const double dx = (end.X - root.X) / length, dy = (end.Y - root.Y) / length;
    const double d = std::min(length, upper + lower - 0.1);  // out of reach: the leg is straight
    const double a = (upper * upper - lower * lower + d * d) / (2 * d);
    const double h = std::sqrt(std::max(0.0, upper * upper - a * a));
    double px = -dy, py = dx;
    if ((px > 0) != forward) px = -px, py = -py;
    return Point{root.X + dx * a + px * h, root.Y + dy * a + py * h};
}

// A front leg: shoulder, elbow bent back, wrist above a broad paw.
void PaintFrontLeg(Canvas& c, Point shoulder, Point paw, double lift, double bias, int part) {
    const Ramp& fur = ink::TigerOrange();
    const Point wrist{paw.X - 0.5 + lift * 0.35, paw.Y - 5.5 + lift * 0.25};
    const Point elbow = Joint(shoulder, wrist, 12.0, 11.0, false);
    ShadedCapsule(c, shoulder, elbow, 7.0, 5.0, fur, part, bias);
    ShadedCapsule(c, elbow, wrist, 4.6, 3.8, fur, part, bias);
    ShadedCapsule(c, wrist, {paw.X + 1.5, paw.Y - 1.5}, 3.8, 3.2, fur, part, bias);
    ShadedEllipse(c, paw.X + 2.0, paw.Y - 1.8, 5.0, 2.8, ink::TigerCream(), part, bias - 0.1);
}

// A hind leg: a heavy thigh, the knee forward, the hock back, then the paw.
void PaintHindLeg(Canvas& c, Point hip, Point paw, double lift, double bias, int part) {
    const Ramp& fur = ink::TigerOrange();
    const Point hock{paw.X - 4.0 + lift * 0.3, paw.Y - 8.0 + lift * 0.4};
    const Point knee = Joint(hip, hock, 12.5, 11.5, true);
    ShadedEllipse(c, hip.X + 1, hip.Y + 1, 10.5, 11.5, fur, part, bias + 0.02);
    ShadedCapsule(c, hip, knee, 8.0, 5.0, fur, part, bias);
    ShadedCapsule(c, knee, hock, 4.6, 3.4, fur, part, bias);
    ShadedCapsule(c, hock, {paw.X + 1.0, paw.Y - 1.5}, 3.4, 3.2, fur, part, bias);
    ShadedEllipse(c, paw.X + 1.5, paw.Y - 1.8, 5.0, 2.8, ink::TigerCream(), part, bias - 0.1);
}

double Hash(int n) {
    unsigned v = unsigned(n + 1000) * 2654435761u;
    v ^= v >> 15;
    v *= 2246822519u;
    v ^= v >> 13;
    return (v & 0xFFFF) / 65535.0;
}

// Tiger stripes: bands across the fur, thick along the back and running out
// to points on the flanks; some fork.
bool OnStripe(double x, double y, double top, double bottom) {
    const double depth = std::clamp((y - top) / (bottom - top), 0.0, 1.0);
    const double wave = x + 3.0 * std::sin(y * 0.30 + x * 0.07) + depth * 4.0;
    const int band = int(std::floor(wave / 7.5));
    const double f = wave / 7.5 - band;
    const double reach = 0.55 + 0.4 * Hash(band);
    if (depth > reach) return false;
    const double width = (0.30 + 0.08 * Hash(band + 50)) * (1.0 - depth / reach * 0.85);
    const bool fork = Hash(band + 7) > 0.6 && depth > 0.45 * reach && std::abs(f - 0.5) < width * 0.5;
    return f < width || fork;
}

Canvas PaintTiger(double phase) {
    Canvas c(kWidth, kHeight);
    const Ramp& fur = ink::TigerOrange();
    const Ramp& cream = ink::TigerCream();
    const Ramp& stripe = ink::TigerStripe();
    // The body rises a pixel twice in each stride.
    const double bob = std::cos(phase * 4 * kPi) > 0.3 ? 0.0 : 1.0;
    const Point nearShoulder{83, 29 + bob}, farShoulder{78, 28 + bob};
    const Point nearHip{31, 29 + bob}, farHip{36, 28 + bob};
    auto paw = [&](Point root, double p, double& lift) {
        const Point f = PawAt(std::fmod(p + 2.0, 1.0));
        lift = -f.Y;
        return Point{root.X + f.X, kGround + f.Y};
    };
    double lift = 0;

    // Far legs, in shade, behind the body.
    const Point farHind = paw(farHip, phase, lift);
    PaintHindLeg(c, farHip, farHind, lift, -0.35, 1);
    const Point farFront = paw(farShoulder, phase + 0.25, lift);
    PaintFrontLeg(c, farShoulder, farFront, lift, -0.35, 2);

    // Tail: thick at the root, swinging a little, striped, with a dark tip.
    const double swish = std::sin(phase * 2 * kPi) * 1.5;
    const Point tail[6] = {{22, 19 + bob}, {13, 22 + bob}, {7, 19 + bob},
                           {4.5 + swish * 0.3, 12 + bob}, {5.5 + swish * 0.7, 6 + bob}, {8.5 + swish, 3 + bob}};
    for (int i = 0; i < 5; ++i)
        ShadedCapsule(c, tail[i], tail[i + 1], 3.4 - 0.3 * i, 3.1 - 0.3 * i, fur, 3, -0.05);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < 24; ++x)
            if (c.Filled(x, y) && c.Part(x, y) == 3) {
                const double along = y < 9 + bob ? 99 : x * 0.9 + y * 0.6;
                if (along == 99 || std::fmod(along, 6.5) < 1.8) c.Set(x, y, stripe[0], 3);
            }

    // Body: rump, barrel, shoulders and chest in one outline.
    const int body = 10;
    const std::vector<Point> outline{{18, 21}, {24, 14}, {36, 12}, {52, 14}, {64, 11}, {76, 10}, {86, 13},
                                     {90, 22}, {90, 33}, {85, 39}, {74, 40}, {60, 41}, {47, 40}, {36, 38},
                                     {26, 37}, {20, 32}};
    std::vector<Point> moved;
    for (const Point& p : outline) moved.push_back(Point{p.X, p.Y + bob});
    const auto bodyShade = RoundShade(fur, 56, 22 + bob, 40, 18, -0.17);
    c.ForPolygon(moved, [&](int x, int y) { c.Set(x, y, bodyShade(x, y), body); });
    ShadedEllipse(c, 26, 26 + bob, 9.5, 11, fur, body, -0.14);
    ShadedEllipse(c, 81, 26 + bob, 10, 13, fur, body, -0.12);
    // Pale belly and chest, then the stripes.
    const auto bellyShade = RoundShade(cream, 60, 20 + bob, 40, 20, 0.15);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (!c.Filled(x, y) || c.Part(x, y) != body) continue;
            const double belly = 35.0 + bob + 0.0016 * (x - 58) * (x - 58);
            const bool chest = x > 80 && y > 28 + bob + (90 - x) * 0.6;
            if (y > belly || chest) c.Set(x, y, bellyShade(x, y), body);
            else if (x > 20 && x < 86 && OnStripe(x, y - bob, 10, 38)) c.Set(x, y, stripe[(x * 7 + y) % 5 == 0], body);
        }

    // Near legs in front, with stripes on the upper legs.
    const Point nearHind = paw(nearHip, phase + 0.5, lift);
    PaintHindLeg(c, nearHip, nearHind, lift, -0.1, 11);
    const Point nearFront = paw(nearShoulder, phase + 0.75, lift);
    PaintFrontLeg(c, nearShoulder, nearFront, lift, -0.1, 12);
    // Bands across the upper legs.
    auto isCream = [&](Rgb x) { return x == cream[0] || x == cream[1] || x == cream[2]; };
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (!c.Filled(x, y) || isCream(c.At(x, y))) continue;
            if (c.Part(x, y) == 11 && y > 24 + bob && y < 46 && std::fmod(y + (x - nearHip.X) * 0.45 + 40, 5.5) < 1.4)
                c.Set(x, y, stripe[0], 11);
            if (c.Part(x, y) == 12 && y > 30 + bob && y < 47 && std::fmod(y + (x - nearShoulder.X) * 0.25 + 40, 6.0) < 1.3)
                c.Set(x, y, stripe[0], 12);
        }

    // Head, carried low: round ears, skull, the ruff of the cheeks, muzzle and jaw.
    const double hy = 23 + bob;
    const int head = 13;
    ShadedEllipse(c, 93, hy - 10, 4.2, 4.0, fur, head, -0.25);
    ShadedEllipse(c, 102.5, hy - 11, 4.2, 4.0, fur, head, -0.15);
    ShadedEllipse(c, 100, hy - 1, 12.0, 10.5, fur, head, -0.08);
    const auto ruff = RoundShade(cream, 98, hy, 14, 12, 0.2);
    c.ForPolygon({{89, hy + 1}, {96, hy + 3}, {103, hy + 4}, {101, hy + 11}, {93, hy + 12}, {87, hy + 8}},
                 [&](int x, int y) { c.Set(x, y, ruff(x, y), head); });
    const auto muzzle = RoundShade(cream, 108, hy + 1, 8, 7, 0.2);
    c.ForEllipse(108, hy + 3, 7.5, 5.5, [&](int x, int y) { c.Set(x, y, muzzle(x, y), head); });
    c.ForEllipse(105, hy + 8.5, 5.5, 2.6, [&](int x, int y) { c.Set(x, y, cream[1], head); });
    // Head stripes: forehead marks and cheek bars.
    c.Capsule({99, hy - 10}, {100, hy - 6}, 0.9, 0.6, stripe[0], head);
    c.Capsule({103, hy - 9}, {103, hy - 6}, 0.8, 0.5, stripe[0], head);
    c.Capsule({95, hy - 8}, {96, hy - 5}, 0.8, 0.5, stripe[0], head);
    c.Capsule({89, hy - 3}, {95, hy - 0.5}, 0.9, 0.6, stripe[0], head);
    c.Capsule({88.5, hy + 3}, {94, hy + 5}, 0.9, 0.6, stripe[0], head);
    c.Capsule({89, hy + 7.5}, {93, hy + 9}, 0.8, 0.6, stripe[0], head);

    OutlineSprite(c);

    // Ear insides, eye, nose and mouth.
    c.Rect(92, int(hy) - 11, 94, int(hy) - 9, cream[1]);
    c.Rect(102, int(hy) - 12, 104, int(hy) - 10, cream[1]);
    const int ey = int(hy) - 5;
    c.Rect(103, ey - 2, 107, ey, cream[2]);  // the pale spot over the eye
    c.Rect(102, ey, 108, ey + 1, ink::kOutline);  // brow over the eye
    c.Rect(102, ey + 1, 103, ey + 3, ink::kOutline);
    c.Rect(103, ey + 1, 107, ey + 3, ink::Leaf()[4]);
    c.Rect(103, ey + 3, 107, ey + 4, ink::kOutline);
    c.Rect(105, ey + 1, 106, ey + 3, ink::kOutline);  // the pupil
    c.Set(103, ey + 1, ink::Leaf()[3]);
    const int ny = int(hy);
    c.Polygon({{111.5, ny + 0.5}, {116, ny + 0.5}, {114, ny + 3.5}}, ink::WormPink()[1]);
    c.Set(112, ny, ink::WormPink()[3]);
    c.Set(114, ny + 3, ink::kOutline);
    c.Set(114, ny + 4, ink::kOutline);
    for (int x = 107; x <= 114; ++x) c.Set(x, ny + 6 - (x > 111 ? 1 : 0), ink::kOutline);
    for (int x : {108, 110, 112}) c.Set(x, ny + 3, stripe[1]);  // whisker spots
    return c;
}

}  // namespace

Canvas PaintTigerStrip() {
    Canvas strip(16 * kWidth, kHeight);
    // Patterns 1 to 15 are one even stride of fifteen steps, so a tiger that
    // plays only those loops smoothly; pattern 0 sits halfway between 15 and
    // 1, so playing all sixteen loops smoothly too.
    for (int i = 0; i < 16; ++i) {
        const double phase = i == 0 ? 14.5 / 15.0 : (i - 1) / 15.0;
        strip.Blit(PaintTiger(phase), i * kWidth, 0);
    }
    return strip;
}

}  // namespace plumora::assetgen
