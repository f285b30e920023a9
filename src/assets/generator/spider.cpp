#include <cmath>

#include "shading.h"
#include "sprite_palette.h"
#include "sprites.h"

namespace plumora::assetgen {

namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 41;

// One leg: hip on the body, knee out and up, foot out and down. `side` is -1
// for the left legs and +1 for the right; `swing` moves the foot forward (up).
void PaintLeg(Canvas& c, Point hip, double kneeX, double kneeY, double footX, double footY, int side, int part) {
    const Point knee{hip.X + side * kneeX, hip.Y + kneeY};
    const Point foot{hip.X + side * footX, hip.Y + footY};
    c.Capsule(hip, knee, 1.5, 1.3, ink::SpiderBody()[2], part);
    c.Capsule(knee, foot, 1.3, 0.8, ink::SpiderBody()[1], part);
    c.Set(int(std::floor(knee.X)), int(std::floor(knee.Y)) - 1, ink::SpiderBody()[3], part);
}

Canvas PaintSpider(int step) {
    Canvas c(kWidth, kHeight);
    const double cx = 20;
    // Legs, front pair first; alternate sets reach forward in each step.
    struct Leg {
        double HipY, KneeX, KneeY, FootX, FootY;
    };
    static constexpr Leg kLegs[4] = {
        {13, 8, -5, 12, -12},  // front legs reach up past the head
        {15, 10, -3, 16, -2},
        {17, 10, 0, 16, 7},
        {18, 8, 3, 12, 14},  // hind legs trail down past the abdomen
    };
    for (int i = 0; i < 4; ++i)
        for (int side : {-1, 1}) {
            const bool forward = ((i + (side > 0 ? 1 : 0) + step) % 2) == 0;
            const double lift = forward ? -2.5 : 1.5;
            PaintLeg(c, Point{cx + side * 3.0, kLegs[i].HipY}, kLegs[i].KneeX, kLegs[i].KneeY + lift,
                     kLegs[i].FootX, kLegs[i].FootY + lift * 1.3, side, 1 + i);
        }
    // Abdomen, then the head-and-chest over it.
    ShadedEllipse(c, cx, 27, 9.5, 10.5, ink::SpiderBody(), 10, 0.05);
    // Red hourglass mark on the back of the abdomen.
    c.Polygon({{cx - 3.5, 22}, {cx + 3.5, 22}, {cx + 0.6, 27}, {cx + 3.5, 32}, {cx - 3.5, 32}, {cx - 0.6, 27}},
              ink::SpiderMark()[1], 10);
    c.Set(int(cx) - 2, 23, ink::SpiderMark()[2], 10);
    ShadedEllipse(c, cx, 14, 6.5, 6.0, ink::SpiderBody(), 11, 0.1);
    // Fangs.
    c.Capsule({cx - 2, 8}, {cx - 2.5, 5}, 1.0, 0.6, ink::SpiderMark()[0], 12);
    c.Capsule({cx + 2, 8}, {cx + 2.5, 5}, 1.0, 0.6, ink::SpiderMark()[0], 12);
    OutlineSprite(c);
    // Four eyes in a row.
    for (int x : {16, 18, 21, 23}) c.Set(x, 10, ink::SpiderEye()[1]);
    c.Set(18, 11, ink::SpiderEye()[0]);
    c.Set(21, 11, ink::SpiderEye()[0]);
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
