#include <cmath>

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

void PaintLeg(Canvas& c, const Leg& leg, int side, double shift, int part) {
    auto place = [&](Point p, double amount) {
        return Point{side > 0 ? p.X : 40.0 - p.X, p.Y + amount};
    };
    const Point hip = place(leg.Hip, 0), knee = place(leg.Knee, shift * 0.6), foot = place(leg.Foot, shift);
    c.Capsule(hip, knee, 2.1, 1.7, ink::SpiderBody()[2], part);
    c.Capsule(knee, foot, 1.7, 0.9, ink::SpiderBody()[2], part);
    // The knee catches the light.
    c.Set(int(std::floor(knee.X)), int(std::floor(knee.Y)), ink::SpiderBody()[3], part);
}

Canvas PaintSpider(int step) {
    Canvas c(kWidth, kHeight);
    const double cx = 20;
    // In each step one set of legs (front and third on one side, second and
    // hind on the other) reaches forward while the other set pushes back.
    for (int i = 0; i < 4; ++i)
        for (int side : {-1, 1}) {
            const bool forward = ((i + (side > 0 ? 0 : 1) + step) % 2) == 0;
            PaintLeg(c, kRightLegs[i], side, forward ? -2.2 : 2.2, 1 + i);
        }
    // Abdomen behind, head-and-chest in front.
    ShadedEllipse(c, cx, 28, 7.8, 9.0, ink::SpiderBody(), 10, 0.08);
    // A red hourglass on the abdomen.
    c.Polygon({{cx - 3.5, 23.5}, {cx + 3.5, 23.5}, {cx + 0.8, 28}, {cx + 3.5, 32.5}, {cx - 3.5, 32.5}, {cx - 0.8, 28}},
              ink::SpiderMark()[1], 10);
    c.Polygon({{cx - 3.5, 23.5}, {cx - 0.5, 23.5}, {cx - 1.2, 26}}, ink::SpiderMark()[2], 10);
    ShadedEllipse(c, cx, 16.5, 6.0, 5.5, ink::SpiderBody(), 11, 0.12);
    // Fangs.
    c.Capsule({cx - 2.2, 11}, {cx - 2.6, 8}, 1.1, 0.7, ink::SpiderMark()[0], 12);
    c.Capsule({cx + 2.2, 11}, {cx + 2.6, 8}, 1.1, 0.7, ink::SpiderMark()[0], 12);
    OutlineSprite(c);
    // Eyes: two big ones and two small ones, glowing.
    for (int x : {17, 21}) {
        c.Rect(x, 13, x + 2, 15, ink::SpiderEye()[0]);
        c.Set(x, 13, ink::SpiderEye()[1]);
    }
    c.Set(15, 15, ink::SpiderEye()[1]);
    c.Set(24, 15, ink::SpiderEye()[1]);
    return c;
}

}  // namespace

Canvas PaintSpiderStrip() {
    Canvas strip(80, kHeight);
    strip.Blit(PaintSpider(0), 0, 0);
    strip.Blit(PaintSpider(1), 40, 0);
    return strip;
}

}  // namespace plumora::assetgen
