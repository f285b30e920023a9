#include <vector>

#include "portable_math.h"
#include "shading.h"
#include "sprite_palette.h"
#include "sprites.h"

namespace plumora::assetgen {

namespace {

constexpr int kWidth = 90;
constexpr int kHeight = 88;
constexpr double kPi = 3.14159265358979323846;

Point Along(Point from, double angleDeg, double length) {
    const double a = angleDeg * kPi / 180.0;
    return Point{from.X - math::Cos(a) * length, from.Y - math::Sin(a) * length};
}

// One wing seen from the side: the coverts as a rounded root, the primaries
// fanned out beyond. `angle` 0 points the wing straight back, positive up.
void PaintWing(Canvas& c, Point shoulder, double angle, double bias, int firstPart) {
    const Point root = Along(shoulder, angle, 16);
    ShadedCapsule(c, shoulder, root, 8.5, 6.5, ink::BirdBlue(), firstPart, 0.12 + bias);
    // The primaries, the longest in the middle, lighter towards the front.
    static constexpr double kSpread[4] = {-21, -7, 7, 21};
    static constexpr double kLength[4] = {16, 20, 21, 18};
    // The vane between the feathers: filled up to most of their length, so the
    // fan shows no gaps between the feathers, only the lines where they lie
    // over one another.
    std::vector<Point> vane{root};
    for (int i = 0; i < 4; ++i) {
        const Point base = Along(root, angle + kSpread[i] * 0.5, 2);
        vane.push_back(Along(base, angle + kSpread[i], kLength[i] * 0.8));
    }
    const auto vaneShade = RoundShade(ink::BirdBlue(), root.X, root.Y, 20, 20, -0.2 + bias);
    c.ForPolygon(vane, [&](int x, int y) { c.Set(x, y, vaneShade(x, y), firstPart); });
    for (int i = 0; i < 4; ++i) {
        const Point base = Along(root, angle + kSpread[i] * 0.5, 2);
        const Point tip = Along(base, angle + kSpread[i], kLength[i]);
        ShadedCapsule(c, base, tip, 4.0, 2.0, ink::BirdBlue(), firstPart + 1 + i, -0.12 + bias + 0.05 * i);
    }
    // The coverts lie over the roots of the primaries.
    ShadedCapsule(c, shoulder, Along(shoulder, angle, 10), 8.0, 6.0, ink::BirdBlue(), firstPart + 6, 0.15 + bias);
}

Canvas PaintBird(double wingAngle, bool farWingShows) {
    Canvas c(kWidth, kHeight);
    const Point shoulder{42, 43};

    if (farWingShows) PaintWing(c, Point{shoulder.X + 7, shoulder.Y - 2}, wingAngle + 10, -0.38, 1);

    // Tail: forked, darker than the back.
    c.ForPolygon({{29, 45}, {9, 35}, {4, 38}, {11, 45}, {2, 47}, {6, 52}, {27, 57}}, [&](int x, int y) {
        c.Set(x, y, ink::BirdBlue().Banded(0.22 + 0.25 * (57 - y) / 22.0), 10);
    });

    // Feet, tucked under the belly: painted before the body so it overlaps them.
    const Ramp& beak = ink::Beak();
    c.Capsule({49, 62}, {51, 70}, 1.6, 1.3, beak[1], 11);
    c.Capsule({51, 70}, {55, 71}, 1.2, 1.0, beak[1], 11);
    c.Capsule({56, 62}, {58, 69}, 1.7, 1.3, beak[2], 11);
    c.Capsule({58, 69}, {62, 70}, 1.2, 1.0, beak[2], 11);

    // Body, neck and head as one part; belly, cheek and eye stripe recolour it.
    const int body = 12;
    ShadedEllipse(c, 45, 50, 22, 15.5, ink::BirdBlue(), body);
    ShadedCapsule(c, {52, 45}, {63, 37}, 11, 10, ink::BirdBlue(), body, 0.05);
    ShadedEllipse(c, 65, 34, 13, 12.5, ink::BirdBlue(), body, 0.05);
    c.Capsule({60, 23}, {55, 17}, 2.2, 1.2, ink::BirdBlue()[4], body);
    c.Capsule({64, 22}, {62, 15}, 2.0, 1.0, ink::BirdBlue()[3], body);
    const auto bellyShade = RoundShade(ink::BirdYellow(), 47, 48, 24, 17, 0.1);
    c.ForEllipse(53, 56, 20, 11.5, [&](int x, int y) {
        if (c.Filled(x, y) && c.Part(x, y) == body) c.Set(x, y, bellyShade(x, y), body);
    });
    c.ForEllipse(67, 44, 10, 6.5, [&](int x, int y) {
        if (c.Filled(x, y) && c.Part(x, y) == body) c.Set(x, y, bellyShade(x, y), body);
    });
    const auto cheekShade = RoundShade(ink::BirdCheek(), 67, 37, 9, 7, 0.15);
    c.ForEllipse(69, 39.5, 7, 4.5, [&](int x, int y) { c.Set(x, y, cheekShade(x, y), body); });
    // A dark stripe through the eye, running back from it to the nape at the
    // eye's own height, so it reads as a marking and not as a brow.
    c.Capsule({57, 37}, {68, 35.5}, 0.7, 1.3, ink::BirdBlue()[0], body);

    // Beak: upper and lower half.
    c.Polygon({{75, 31.5}, {88.5, 36.8}, {75, 38.2}}, beak[2], 13);
    c.ForPolygon({{75, 31.5}, {88.5, 36.8}, {75, 35}}, [&](int x, int y) { c.Set(x, y, beak[3], 13); });
    c.Polygon({{75, 38.2}, {85.5, 38.0}, {75, 41.8}}, beak[1], 13);

    PaintWing(c, shoulder, wingAngle, 0.0, 20);

    FillPinholes(c);
    OutlineSprite(c);

    // The eye: dark, with a shine; painted last so no outline touches it.
    c.Ellipse(71.5, 34.5, 3.3, 3.3, ink::BirdCheek()[2]);
    c.Rect(70, 33, 74, 37, ink::kOutline);
    c.Set(70, 33, ink::BirdCheek()[2]);
    c.Set(73, 33, ink::BirdCheek()[2]);
    c.Set(70, 36, ink::BirdCheek()[2]);
    c.Set(73, 36, ink::BirdCheek()[2]);
    c.Set(71, 34, ink::kEyeShine);
    // Beak line between the two halves.
    for (int x = 77; x <= 85; ++x) c.Set(x, 37, beak[0]);
    return c;
}

}  // namespace

Canvas PaintBirdStrip() {
    Canvas strip(271, kHeight);
    // The body rides the wingbeat: lowest with the wings raised, lifted by
    // the downstroke.
    strip.Blit(PaintBird(64, true), 0, 1);     // wings up
    strip.Blit(PaintBird(16, false), 90, 0);   // wings level
    strip.Blit(PaintBird(-52, true), 180, -1);  // wings down
    return strip;
}

}  // namespace plumora::assetgen
