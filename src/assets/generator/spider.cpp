#include <cmath>
#include <vector>

#include "portable_math.h"
#include "shading.h"
#include "sprite_palette.h"
#include "sprites.h"

namespace plumora::assetgen {

namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 41;

// One leg of the right side seen from above, hip to knee to foot; the left
// legs are the same mirrored about the body's axis.
struct Leg {
    Point Hip, Knee, Foot;
};
constexpr Leg kRightLegs[4] = {
    {{22.5, 14}, {29.5, 8}, {33, 4}},    // front legs reach forward past the head
    {{23, 16}, {31.5, 12.5}, {37.5, 10.5}},
    {{23, 18.5}, {31.5, 20.5}, {37, 27}},
    {{22, 20.5}, {29, 28}, {32.5, 37.5}},  // hind legs trail back past the body
};

// Where the spider's parts go: the figure is drawn head up, and for the
// head-down strip every point is turned upside down before it is painted, so
// the shading (always lit from the upper left) still comes from above.
struct Frame {
    bool HeadDown = false;
    Point operator()(Point p) const { return HeadDown ? Point{p.X, kHeight - p.Y} : p; }
    double Y(double y) const { return HeadDown ? kHeight - y : y; }
    int Row(int y) const { return HeadDown ? kHeight - 1 - y : y; }
};

void PaintLeg(Canvas& c, const Frame& at, const Leg& leg, int side, double shift, int part) {
    auto place = [&](Point p, double amount) {
        return at(Point{side > 0 ? p.X : 40.0 - p.X, p.Y + amount});
    };
    const Point hip = place(leg.Hip, 0), knee = place(leg.Knee, shift * 0.6), foot = place(leg.Foot, shift);
    c.Capsule(hip, knee, 2.1, 1.7, ink::SpiderBody()[2], part);
    c.Capsule(knee, foot, 1.7, 0.9, ink::SpiderBody()[2], part);
    // The knee catches the light.
    c.Set(int(std::floor(knee.X)), int(std::floor(knee.Y)), ink::SpiderBody()[3], part);
}

// The last pixel of each leg, pale so that the feet still show on dark
// purple and blue scenes.
void PaintFeet(Canvas& c, const Frame& at, int step) {
    for (int i = 0; i < 4; ++i)
        for (int side : {-1, 1}) {
            const bool forward = ((i + (side > 0 ? 0 : 1) + step) % 2) == 0;
            const Point f = kRightLegs[i].Foot, k = kRightLegs[i].Knee;
            const double shift = forward ? -2.2 : 2.2;
            const Point foot = at(Point{side > 0 ? f.X : 40.0 - f.X, f.Y + shift});
            const Point knee = at(Point{side > 0 ? k.X : 40.0 - k.X, k.Y + shift * 0.6});
            const double len = math::Hypot(foot.X - knee.X, foot.Y - knee.Y);
            const Point tip{foot.X - (foot.X - knee.X) / len * 0.6, foot.Y - (foot.Y - knee.Y) / len * 0.6};
            const Point next{foot.X - (foot.X - knee.X) / len * 2.2, foot.Y - (foot.Y - knee.Y) / len * 2.2};
            c.Set(int(std::floor(tip.X)), int(std::floor(tip.Y)), ink::SpiderMark()[2]);
            c.Set(int(std::floor(next.X)), int(std::floor(next.Y)), ink::SpiderMark()[1]);
        }
}

Canvas PaintSpider(int step, const Frame& at) {
    Canvas c(kWidth, kHeight);
    const double cx = 20;
    // In each step one set of legs (front and third on one side, second and
    // hind on the other) reaches forward while the other set pushes back.
    for (int i = 0; i < 4; ++i)
        for (int side : {-1, 1}) {
            const bool forward = ((i + (side > 0 ? 0 : 1) + step) % 2) == 0;
            PaintLeg(c, at, kRightLegs[i], side, forward ? -2.2 : 2.2, 1 + i);
        }
    // Abdomen behind, head-and-chest in front.
    ShadedEllipse(c, cx, at.Y(28), 7.8, 9.0, ink::SpiderBody(), 10, 0.08);
    // A red hourglass on the abdomen, its glint on the side towards the light.
    auto polygon = [&](std::vector<Point> points, Rgb colour, int part) {
        for (Point& p : points) p = at(p);
        c.Polygon(points, colour, part);
    };
    polygon({{cx - 3.5, 23.5}, {cx + 3.5, 23.5}, {cx + 0.8, 28}, {cx + 3.5, 32.5}, {cx - 3.5, 32.5}, {cx - 0.8, 28}},
            ink::SpiderMark()[1], 10);
    if (at.HeadDown) polygon({{cx - 3.5, 32.5}, {cx - 0.5, 32.5}, {cx - 1.2, 30}}, ink::SpiderMark()[2], 10);
    else polygon({{cx - 3.5, 23.5}, {cx - 0.5, 23.5}, {cx - 1.2, 26}}, ink::SpiderMark()[2], 10);
    ShadedEllipse(c, cx, at.Y(16.5), 6.0, 5.5, ink::SpiderBody(), 11, 0.12);
    // Fangs.
    c.Capsule(at({cx - 2.2, 11}), at({cx - 2.6, 8}), 1.1, 0.7, ink::SpiderMark()[0], 12);
    c.Capsule(at({cx + 2.2, 11}), at({cx + 2.6, 8}), 1.1, 0.7, ink::SpiderMark()[0], 12);
    OutlineSprite(c);
    PaintFeet(c, at, step);
    // Eyes: two big ones and two small ones, glowing.
    for (int x : {17, 21}) {
        c.Rect(x, at.HeadDown ? kHeight - 15 : 13, x + 2, at.HeadDown ? kHeight - 13 : 15, ink::SpiderEye()[0]);
        c.Set(x, at.Row(13), ink::SpiderEye()[1]);
    }
    c.Set(15, at.Row(15), ink::SpiderEye()[1]);
    c.Set(24, at.Row(15), ink::SpiderEye()[1]);
    return c;
}

Canvas PaintStrip(bool headDown) {
    Canvas strip(80, kHeight);
    strip.Blit(PaintSpider(0, Frame{headDown}), 0, 0);
    strip.Blit(PaintSpider(1, Frame{headDown}), 40, 0);
    return strip;
}

}  // namespace

Canvas PaintSpiderStrip() { return PaintStrip(false); }
Canvas PaintSpiderHeadDownStrip() { return PaintStrip(true); }

}  // namespace plumora::assetgen
