#include <algorithm>
#include <cmath>
#include <utility>

#include "portable_math.h"
#include "shading.h"
#include "sprite_palette.h"
#include "sprites.h"

namespace plumora::assetgen {

namespace {

constexpr int kWidth = 117;
constexpr int kHeight = 56;
constexpr double kPi = 3.14159265358979323846;

// The walk. The sprite moves 2 px a tick and shows a pattern for 5 ticks, so
// the body travels 10 px per pattern. The fifteen patterns 1 to 15 hold two
// gait cycles, 75 px of travel each; a paw on the ground moves back exactly
// 75 px per cycle inside the sprite, so it stays put on the ground.
// Gait phase is counted in sixtieths of a cycle: a pattern is 8 of them.
constexpr int kCycle = 60;
constexpr int kPatternPhase = 8;
constexpr double kStride = 75.0;                 // travel per gait cycle
constexpr double kStance = 27.0 / kCycle;        // share of the cycle a paw is down
constexpr double kSweep = kStride * kStance;     // how far a planted paw travels back
constexpr double kLift = 6.5;                    // how high a swinging paw rises
constexpr double kPawY = 53.5;                   // centre of a paw pad on the ground

struct Foot {
    double X = 0;     // centre of the paw pad
    double Lift = 0;  // 0 on the ground
    bool Planted = false;
};

// Where a paw is at gait phase q in [0, 1), for a leg whose sweep is centred
// on `centre`: planted and moving back at the body's speed for the stance,
// then lifted and swung forward. A planted paw sits on whole pixels, so it
// moves back exactly 10 px from one pattern to the next.
Foot FootAt(double centre, double q) {
    const double front = centre + kSweep / 2;
    if (q < kStance) return Foot{std::round(front - kStride * q), 0.0, true};
    const double u = (q - kStance) / (1 - kStance);
    const double s = u * u * (3 - 2 * u);
    return Foot{front - kSweep + kSweep * s, kLift * std::sqrt(math::Sin(kPi * u)), false};
}

// The joint of a two-bone limb from `root` to `end`, bent forward or back.
Point Joint(Point root, Point end, double upper, double lower, bool forward) {
    const double length = std::max(1e-6, math::Hypot(end.X - root.X, end.Y - root.Y));
    const double dx = (end.X - root.X) / length, dy = (end.Y - root.Y) / length;
    const double d = std::min(length, upper + lower - 0.1);  // out of reach: the leg is straight
    const double a = (upper * upper - lower * lower + d * d) / (2 * d);
    const double h = std::sqrt(std::max(0.0, upper * upper - a * a));
    double px = -dy, py = dx;
    if ((px > 0) != forward) px = -px, py = -py;
    return Point{root.X + dx * a + px * h, root.Y + dy * a + py * h};
}

// The paw pad: the only part of a leg that reaches the ground row, drawn the
// same wherever it stands.
void PaintPaw(Canvas& c, const Foot& f, double bias, int part) {
    const double y = kPawY - f.Lift;
    ShadedEllipse(c, f.X, y, 4.6, 2.6, ink::TigerCream(), part, bias - 0.1);
    // Toes turn down a little as the paw swings.
    if (!f.Planted) ShadedEllipse(c, f.X + 2.5, y + 0.6, 2.2, 1.8, ink::TigerCream(), part, bias - 0.15);
}

// A front leg: shoulder blade, the elbow bent back, a straight forearm and a
// wrist that folds while the paw swings.
void PaintFrontLeg(Canvas& c, Point shoulder, const Foot& f, double bias, int part) {
    const Ramp& fur = ink::TigerOrange();
    const double fold = f.Lift / kLift;  // 0 planted .. 1 highest
    const Point wrist{f.X - 1.5 - 3.5 * fold, kPawY - 5.0 - f.Lift - 1.0 * fold};
    const Point elbow = Joint(shoulder, wrist, 12.5, 13.0, false);
    ShadedCapsule(c, shoulder, elbow, 7.5, 5.0, fur, part, bias);
    ShadedCapsule(c, elbow, wrist, 4.4, 3.6, fur, part, bias);
    ShadedCapsule(c, wrist, {f.X, kPawY - 2.2 - f.Lift}, 3.4, 2.8, fur, part, bias);
    PaintPaw(c, f, bias, part);
}

// A hind leg: a heavy thigh, the knee forward, the hock back, then the paw.
void PaintHindLeg(Canvas& c, Point hip, const Foot& f, double bias, int part) {
    const Ramp& fur = ink::TigerOrange();
    const double fold = f.Lift / kLift;
    const Point hock{f.X - 5.0 - 1.5 * fold, kPawY - 9.0 - f.Lift * 0.6};
    const Point knee = Joint(hip, hock, 14.0, 12.5, true);
    ShadedEllipse(c, hip.X + 0.5, hip.Y + 1.0, 11.0, 12.0, fur, part, bias + 0.02);
    ShadedCapsule(c, hip, knee, 8.5, 5.0, fur, part, bias);
    ShadedCapsule(c, knee, hock, 4.4, 3.2, fur, part, bias);
    ShadedCapsule(c, hock, {f.X - 0.5, kPawY - 2.2 - f.Lift}, 3.2, 2.8, fur, part, bias);
    PaintPaw(c, f, bias, part);
}

double Hash(int n) {
    unsigned v = unsigned(n + 1000) * 2654435761u;
    v ^= v >> 15;
    v *= 2246822519u;
    v ^= v >> 13;
    return (v & 0xFFFF) / 65535.0;
}

// Tiger stripes: tapered strokes from the back down the flank, thick along
// the spine and running out to points, bending with the round of the body
// (back over the rump, forward over the shoulders); some fork. 0 off a
// stripe, 1 on its brown edge, 2 on its dark core.
int OnStripe(double x, double y, double top, double bottom) {
    const double depth = std::clamp((y - top) / (bottom - top), 0.0, 1.0);
    const double lean = std::clamp((x - 52.0) / 30.0, -1.0, 1.0);
    const double wave = x + 2.0 * math::Sin(y * 0.30 + x * 0.07) - depth * depth * 7.0 * lean + depth * 2.0;
    const int band = int(std::floor(wave / 7.0));
    const double f = wave / 7.0 - band;
    const double reach = 0.6 + 0.35 * Hash(band);
    if (depth > reach) return 0;
    const double width = (0.40 + 0.08 * Hash(band + 50)) * (1.0 - depth / reach * 0.85);
    const bool fork = Hash(band + 7) > 0.55 && depth > 0.45 * reach && std::abs(f - 0.5) < width * 0.4;
    if (fork) return 2;
    if (f >= width) return 0;
    return f < width * 0.22 || f > width * 0.78 ? 1 : 2;
}

// The top of the back at x: high over the hips, dipped behind the shoulders,
// the shoulder hump, then down the neck.
double BackLine(double x, double hump) {
    struct Knot {
        double X, Y;
    };
    const Knot knots[] = {{16, 24}, {20, 17}, {28, 13.5}, {38, 14}, {50, 17}, {60, 16.5},
                          {70, 12 - hump}, {77, 9 - hump}, {84, 11}, {90, 16}};
    if (x <= knots[0].X) return knots[0].Y;
    for (size_t i = 1; i < std::size(knots); ++i)
        if (x <= knots[i].X) {
            const double t = (x - knots[i - 1].X) / (knots[i].X - knots[i - 1].X);
            const double s = t * t * (3 - 2 * t);
            return knots[i - 1].Y + (knots[i].Y - knots[i - 1].Y) * s;
        }
    return knots[std::size(knots) - 1].Y;
}

// The underside at x: the chest deep under the shoulders, the belly tucked up
// towards the flank.
double BellyLine(double x) {
    const double chest = 40.0 - 0.004 * (x - 80) * (x - 80);
    const double tuck = 37.0 + 0.0035 * (x - 52) * (x - 52);
    return std::min(std::max(chest, 34.0), std::max(tuck, 36.0)) + (x < 24 ? (24 - x) * 0.6 : 0);
}

// A lateral walk: near hind, near fore, far hind, far fore, a quarter apart.
struct Legs {
    Foot NearHind, NearFront, FarHind, FarFront;
};
constexpr double kLegCentre[4] = {32, 83, 37, 78};
constexpr int kLegOffset[4] = {0, 45, 30, 15};

Foot LegAt(int leg, int phase) {
    return FootAt(kLegCentre[leg], double((phase + kLegOffset[leg]) % kCycle) / kCycle);
}

Legs LegsAt(int phase) { return Legs{LegAt(0, phase), LegAt(1, phase), LegAt(2, phase), LegAt(3, phase)}; }

// The feet of the pattern shown between `before` and `after` when the walk
// goes before -> seam -> after, while another loop goes before -> after
// directly. Each change moves the body 10 px, so a paw down in both `before`
// and `after` cannot be down in the seam too: it lifts for one step and comes
// down where `after` has it. A paw down only in `before` stays down a step
// longer, one down only in `after` is still in the air, a paw in the air in
// both swings on.
Legs SeamLegs(int before, int after) {
    Foot feet[4];
    for (int leg = 0; leg < 4; ++leg) {
        const Foot a = LegAt(leg, before), b = LegAt(leg, after);
        if (a.Planted && b.Planted) feet[leg] = Foot{(a.X + b.X) / 2, 2.5, false};
        else if (a.Planted) feet[leg] = Foot{a.X - 10, 0.0, true};
        else {
            feet[leg] = LegAt(leg, (before + kPatternPhase / 2) % kCycle);
            if (feet[leg].Planted) feet[leg] = Foot{b.X + 5, 2.5, false};
        }
    }
    return Legs{feet[0], feet[1], feet[2], feet[3]};
}

Canvas PaintTiger(int phase, const Legs& legs) {
    Canvas c(kWidth, kHeight);
    const Ramp& fur = ink::TigerOrange();
    const Ramp& cream = ink::TigerCream();
    const Ramp& stripe = ink::TigerStripe();
    auto q = [&](int offset) { return double((phase + offset) % kCycle) / kCycle; };
    const Foot& nearHind = legs.NearHind;
    const Foot& nearFront = legs.NearFront;
    const Foot& farHind = legs.FarHind;
    const Foot& farFront = legs.FarFront;
    // The body dips a pixel as each fore paw takes the weight; the shoulder
    // blade rises over the leg that is planted and pushing.
    const double bob = (nearFront.Planted && q(45) < 0.2) || (farFront.Planted && q(15) < 0.2) ? 1.0 : 0.0;
    const double hump = nearFront.Planted ? 1.0 : 0.0;
    const Point nearShoulder{81, 27 + bob}, farShoulder{76, 26 + bob};
    const Point nearHip{30, 28 + bob}, farHip{35, 27 + bob};

    // Far legs, in shade, behind the body.
    PaintHindLeg(c, farHip, farHind, -0.38, 1);
    PaintFrontLeg(c, farShoulder, farFront, -0.38, 2);

    // Tail: thick at the root, hanging in a curve and lifting at the tip,
    // swinging with the stride; striped, with a dark tip.
    const double swish = math::Sin(2 * kPi * phase / kCycle) * 1.5;
    const Point tail[6] = {{20, 20 + bob}, {12, 25 + bob}, {6, 23 + bob},
                           {3.5 + swish * 0.3, 16 + bob}, {4.5 + swish * 0.7, 9 + bob}, {8 + swish, 5 + bob}};
    for (int i = 0; i < 5; ++i)
        ShadedCapsule(c, tail[i], tail[i + 1], 3.4 - 0.3 * i, 3.1 - 0.3 * i, fur, 3, -0.05);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < 24; ++x)
            if (c.Filled(x, y) && c.Part(x, y) == 3) {
                const double along = x * 0.9 + y * 0.6;
                if (y < 10 + bob || std::fmod(along, 6.0) < 2.0) c.Set(x, y, stripe[0], 3);
            }

    // Body: rump, dipped back, shoulder hump and deep chest in one outline.
    const int body = 10;
    std::vector<Point> outline;
    for (double x = 16; x <= 90; x += 2) outline.push_back(Point{x, BackLine(x, hump) + bob});
    outline.push_back(Point{93, 24 + bob});
    outline.push_back(Point{92, 33 + bob});
    for (double x = 90; x >= 16; x -= 2) outline.push_back(Point{x, BellyLine(x) + bob});
    const auto bodyShade = RoundShade(fur, 54, 22 + bob, 40, 18, -0.15);
    c.ForPolygon(outline, [&](int x, int y) { c.Set(x, y, bodyShade(x, y), body); });
    ShadedEllipse(c, 25, 26 + bob, 10, 11.5, fur, body, -0.12);   // rump
    ShadedEllipse(c, 79, 24 + bob - hump * 0.5, 11, 14, fur, body, -0.1);  // shoulders
    // Pale belly, chest and throat, then the stripes.
    const auto bellyShade = RoundShade(cream, 60, 22 + bob, 40, 20, 0.15);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (!c.Filled(x, y) || c.Part(x, y) != body) continue;
            const double belly = BellyLine(x) + bob - 4.5 - (x > 74 ? (x - 74) * 0.4 : 0) + (x < 30 ? (30 - x) * 0.3 : 0);
            if (y > belly) c.Set(x, y, bellyShade(x, y), body);
            else if (x > 18 && x < 88)
                if (const int on = OnStripe(x, y - bob, BackLine(x, hump), BellyLine(x) - 2))
                    c.Set(x, y, on == 2 ? stripe[0] : stripe[2], body);
        }

    // Near legs in front, with bands across the upper legs.
    PaintHindLeg(c, nearHip, nearHind, -0.08, 11);
    PaintFrontLeg(c, nearShoulder, nearFront, -0.08, 12);
    auto isCream = [&](Rgb x) { return x == cream[0] || x == cream[1] || x == cream[2]; };
    // The leg bands run in from the shaded back of the leg and end in a
    // point before its lit front.
    auto inShade = [&](Rgb x) { return x == fur[0] || x == fur[1] || x == fur[2] || x == fur[3]; };
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (!c.Filled(x, y) || isCream(c.At(x, y)) || !inShade(c.At(x, y))) continue;
            if (c.Part(x, y) == 11 && y > 24 + bob && y < 47 && std::fmod(y + (x - nearHip.X) * 0.45 + 40, 5.5) < 1.6)
                c.Set(x, y, stripe[1], 11);
            if (c.Part(x, y) == 12 && y > 30 + bob && y < 47 && std::fmod(y + (x - nearShoulder.X) * 0.25 + 40, 6.0) < 1.4)
                c.Set(x, y, stripe[1], 12);
        }

    // Head, big and carried low: round ears, broad skull, the ruff of the
    // cheeks, a heavy muzzle and jaw.
    const double hy = 24 + bob;
    const int head = 13;
    ShadedEllipse(c, 93.5, hy - 11, 4.8, 4.6, fur, head, -0.25);
    ShadedEllipse(c, 104, hy - 12, 4.8, 4.6, fur, head, -0.15);
    ShadedEllipse(c, 100.5, hy - 1, 14.0, 12.2, fur, head, -0.06);
    const auto ruff = RoundShade(cream, 98, hy, 14, 12, 0.2);
    c.ForPolygon({{88, hy + 1}, {96, hy + 3}, {104, hy + 4}, {102, hy + 12}, {93, hy + 13}, {86, hy + 8}},
                 [&](int x, int y) { c.Set(x, y, ruff(x, y), head); });
    const auto muzzle = RoundShade(cream, 109, hy + 1, 8, 7, 0.2);
    c.ForEllipse(108.5, hy + 3.5, 7.2, 5.8, [&](int x, int y) { c.Set(x, y, muzzle(x, y), head); });
    c.ForEllipse(105, hy + 9, 5.5, 2.8, [&](int x, int y) { c.Set(x, y, cream[1], head); });
    // Head stripes: forehead marks and cheek bars.
    c.Capsule({100, hy - 11}, {101, hy - 6}, 1.0, 0.6, stripe[0], head);
    c.Capsule({104.5, hy - 10}, {104, hy - 6}, 0.8, 0.5, stripe[0], head);
    c.Capsule({95.5, hy - 9}, {96.5, hy - 5}, 0.9, 0.5, stripe[0], head);
    c.Capsule({89, hy - 4}, {95, hy - 1}, 1.0, 0.6, stripe[0], head);
    c.Capsule({88, hy + 3}, {94, hy + 5}, 1.0, 0.6, stripe[0], head);
    c.Capsule({88.5, hy + 8}, {93, hy + 10}, 0.8, 0.6, stripe[0], head);

    // The dark line goes round the outside only. Inside the silhouette a near
    // leg or the head is parted from the body by one shade darker where it
    // overlaps it, and the far legs by their shade alone.
    FillPinholes(c);
    const Canvas painted = c;
    c.Outline([](Rgb) { return ink::kOutline; }, [](Rgb x) { return x; });
    for (int y = 1; y + 1 < kHeight; ++y)
        for (int x = 1; x + 1 < kWidth; ++x) {
            const int part = painted.Part(x, y);
            if (part < 11 || c.At(x, y) == ink::kOutline) continue;
            bool over = false;
            for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, 1}})
                over = over || (painted.Filled(x + dx, y + dy) && painted.Part(x + dx, y + dy) == body);
            if (over) c.Set(x, y, Darker(c.At(x, y)), part);
        }

    // Ear insides, eye, nose and mouth.
    c.Rect(93, int(hy) - 12, 95, int(hy) - 10, cream[1]);
    c.Rect(103, int(hy) - 13, 105, int(hy) - 11, cream[1]);
    const int ey = int(hy) - 5;
    c.Rect(103, ey - 3, 108, ey - 1, cream[2]);  // the pale patch over the eye
    c.Rect(102, ey, 103, ey + 3, ink::kOutline);
    c.Rect(103, ey, 108, ey + 1, ink::kOutline);  // upper lid, thin and level
    c.Rect(103, ey + 1, 108, ey + 3, ink::Leaf()[4]);
    c.Rect(103, ey + 3, 108, ey + 4, ink::kOutline);
    c.Rect(105, ey + 1, 107, ey + 3, ink::kOutline);  // the pupil
    c.Set(104, ey + 1, ink::kEyeShine);
    const int ny = int(hy);
    c.Polygon({{111.5, ny + 0.5}, {115.5, ny + 0.5}, {114, ny + 3.5}}, ink::WormPink()[1]);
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
    // Patterns 1 to 15 are one even loop of fifteen steps (two gait cycles),
    // so a tiger that plays only those walks smoothly; pattern 0 sits between
    // 15 and 1 with its own choice of paws down, so that playing all sixteen
    // keeps the planted paws still too.
    const int last = (kPatternPhase * 14) % kCycle, first = 0;
    for (int i = 0; i < 16; ++i) {
        const int phase = i == 0 ? (last + kPatternPhase / 2) % kCycle : (kPatternPhase * (i - 1)) % kCycle;
        strip.Blit(PaintTiger(phase, i == 0 ? SeamLegs(last, first) : LegsAt(phase)), i * kWidth, 0);
    }
    return strip;
}

}  // namespace plumora::assetgen
