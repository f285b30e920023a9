#include "advert.h"

#include <algorithm>
#include <cmath>

#include "colour.h"
#include "noise.h"
#include "pixel_font.h"
#include "portable_math.h"
#include "scenery.h"
#include "shading.h"
#include "sprite_palette.h"

namespace plumora::assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgb kInk = Hex(0x1C1626);

// A lily pad seen at a slant: a flat disc with a notch towards the viewer.
void LilyPad(Canvas& c, double cx, double cy, double r, const Ramp& leaf) {
    c.ForEllipse(cx, cy, r, r * 0.38, [&](int x, int y) {
        const double dx = x + 0.5 - cx, dy = (y + 0.5 - cy) / 0.38;
        const double a = math::Atan2(dy, dx);
        if (std::abs(a - 1.25) < 0.16) return;  // the notch
        const double d = math::Hypot(dx, dy) / r;
        double light = 0.7 - 0.35 * dx / r - 0.25 * (dy / r);
        if (d > 0.88) light = 0.15;  // the rim
        if (std::abs(std::fmod(a + kPi, kPi / 5)) < 0.05 && d < 0.85) light -= 0.2;  // veins
        c.Set(x, y, leaf.Dithered(std::clamp(light, 0.0, 1.0), x, y));
    });
}

// Lily Hop's hero: a fat green frog sitting, big eyes on top of its head.
void Frog(Canvas& c, double cx, double base) {
    const Ramp green{Hex(0x1E5A26), Hex(0x2E7A2E), Hex(0x48A03A), Hex(0x74C04A), Hex(0xA6DA6A)};
    const Ramp belly{Hex(0xA6B46A), Hex(0xD2D88A), Hex(0xEEEAAE)};
    Canvas f(c.Width(), c.Height());
    // Back legs folded at the sides, then body, head and the eye bumps.
    ShadedEllipse(f, cx - 19, base - 8, 11, 8, green, 1, -0.05);
    ShadedEllipse(f, cx + 19, base - 8, 11, 8, green, 1, -0.1);
    ShadedEllipse(f, cx, base - 18, 20, 17, green, 2, 0.0);
    f.ForEllipse(cx, base - 12, 12, 10, [&](int x, int y) {
        f.Set(x, y, belly.Banded(0.8 - (y - (base - 22)) / 24.0), 2);
    });
    ShadedEllipse(f, cx, base - 34, 17, 11, green, 3, 0.05);
    for (int side : {-1, 1}) ShadedEllipse(f, cx + side * 10, base - 43, 7.5, 7, green, 4, 0.1);
    // Front feet.
    for (int side : {-1, 1}) ShadedEllipse(f, cx + side * 9, base - 2, 6, 2.6, green, 5, 0.0);
    f.Outline([](Rgb) { return kInk; }, [&](Rgb x) { return x == belly[0] || x == belly[1] || x == belly[2] ? belly[0] : green[0]; });
    // Eyes: gold with a wide black pupil and a shine; a broad smile and cheeks.
    for (int side : {-1, 1}) {
        const int ex = int(cx) + side * 10;
        const int ey = int(base) - 44;
        f.Ellipse(ex + 0.5, ey + 0.5, 4.6, 4.4, Hex(0xF2C83A));
        f.Rect(ex - 2, ey - 2, ex + 3, ey + 3, kInk);
        f.Rect(ex - 1, ey - 1, ex + 1, ey + 1, Hex(0xE8EEF2));
    }
    for (int x = int(cx) - 11; x <= int(cx) + 11; ++x) {
        const double u = (x - cx) / 11.0;
        f.Set(x, int(base - 31 + 3.5 * (1 - u * u)), kInk);
    }
    f.Ellipse(cx - 13, base - 30, 2.5, 1.5, Hex(0xE07A7A));
    f.Ellipse(cx + 13, base - 30, 2.5, 1.5, Hex(0xE07A7A));
    c.Blit(f, 0, 0);
}

// A fly: dark body, pale wings.
void Fly(Canvas& c, int x, int y) {
    const Rgb wing = Hex(0xC8DCEC), wingEdge = Hex(0x8AA8C0);
    c.Ellipse(x - 2.5, y - 2.5, 3.2, 2.2, wing);
    c.Ellipse(x + 2.5, y - 3.0, 3.2, 2.2, wing);
    c.Set(x - 5, y - 3, wingEdge);
    c.Set(x + 5, y - 3, wingEdge);
    c.Ellipse(x + 0.5, y + 0.5, 2.6, 1.8, kInk);
    c.Set(x + 2, y, Hex(0xC83A3A));
}

// The stork, Lily Hop's danger: white, black wing tips, red bill and legs.
void Stork(Canvas& c, double x, double y) {
    const Ramp white{Hex(0x9CA4B4), Hex(0xC8CED8), Hex(0xEEF0F4)};
    const Rgb black = Hex(0x24202C), red = Hex(0xD83A2C), redDark = Hex(0x9A2420);
    Canvas s(c.Width(), c.Height());
    ShadedEllipse(s, x, y, 13, 8, white, 2, 0.0);
    s.Polygon({{x - 12, y - 2}, {x + 4, y - 5}, {x + 2, y + 6}, {x - 16, y + 6}}, black, 3);  // wing
    s.Capsule({x + 8, y - 3}, {x + 12, y - 18}, 2.4, 2.0, white[2], 4);              // neck
    ShadedEllipse(s, x + 12, y - 20, 4, 3.5, white, 4, 0.1);
    s.Polygon({{x + 14, y - 22}, {x + 28, y - 17}, {x + 14, y - 18}}, red, 5);  // bill
    s.Outline([](Rgb) { return kInk; }, [](Rgb v) { return v; });
    s.Set(int(x) + 12, int(y) - 21, kInk);
    // Long red legs, thin enough to go without an outline.
    s.Capsule({x - 1, y + 8}, {x - 3, y + 36}, 0.7, 0.7, redDark);
    s.Capsule({x + 3, y + 8}, {x + 4, y + 36}, 0.7, 0.7, red);
    c.Blit(s, 0, 0);
}

}  // namespace

Canvas PaintAdvert() {
    Canvas c(300, 197);
    const Ramp sky{Hex(0x4A8ADA), Hex(0x6AA6E4), Hex(0x90C2EC), Hex(0xB8DAF2), Hex(0xD6EAF4)};
    const Ramp far{Hex(0x3E7A5A), Hex(0x4E8C62), Hex(0x62A06C)};
    const Ramp reeds{Hex(0x4A6A2A), Hex(0x6A8A34), Hex(0x8EA844)};
    const Ramp water{Hex(0x1E5A7A), Hex(0x2A7496), Hex(0x3A8EAE), Hex(0x58A8C4), Hex(0x86C4D8)};
    const Ramp leaf{Hex(0x1E5A28), Hex(0x2E7C30), Hex(0x46983A), Hex(0x6CB446)};

    SkyGradient(c, 0, 100, sky, 0.0, 1.0);
    Cloud(c, 40, 78, 60, Ramp{Hex(0xB8CCE4), Hex(0xD8E4F0), Hex(0xF0F4FA)}, 5);
    Cloud(c, 250, 70, 50, Ramp{Hex(0xB8CCE4), Hex(0xD8E4F0), Hex(0xF0F4FA)}, 6);
    Ridge(c, 92, 6, 30, 7, far, 0.9, 0.3, 10);
    // The pond, lighter far away, with ripples.
    for (int y = 100; y < 197; ++y)
        for (int x = 0; x < 300; ++x) {
            double t = 0.85 - 0.7 * (y - 100) / 97.0;
            if (ValueNoise(x * 0.09, y * 0.7, 8) > 0.74) t += 0.25;
            c.Set(x, y, water.Dithered(std::clamp(t, 0.0, 1.0), x, y));
        }
    // Reeds along the far bank.
    Random rnd(9);
    for (int i = 0; i < 60; ++i) {
        const int x = rnd.Int(0, 300), h = rnd.Int(6, 16);
        const double lean = rnd.Range(-0.25, 0.25);
        for (int k = 0; k < h; ++k) c.Set(x + int(lean * k), 101 - k, reeds[k > h - 3 ? 2 : (i % 2)]);
        if (i % 7 == 0) c.Rect(x + int(lean * h) - 1, 101 - h - 3, x + int(lean * h) + 1, 101 - h + 1, Hex(0x6A4424));
    }
    Stork(c, 250, 112);
    LilyPad(c, 60, 150, 26, leaf);
    LilyPad(c, 225, 166, 30, leaf);
    LilyPad(c, 120, 118, 16, leaf);
    LilyPad(c, 190, 125, 14, leaf);
    LilyPad(c, 150, 183, 44, leaf);
    // A pink water lily on the left pad.
    for (int k = 0; k < 6; ++k) {
        const double a = kPi * (0.1 + 0.8 * k / 5.0);
        c.Capsule({62, 146}, {62 - math::Cos(a) * 8, 146 - math::Sin(a) * 7}, 2.4, 1.2, k % 2 ? Hex(0xE88AAE) : Hex(0xF4B4CC));
    }
    c.Ellipse(62, 146, 2.4, 1.8, Hex(0xF2D24A));
    Frog(c, 150, 186);
    Fly(c, 104, 96);
    Fly(c, 196, 84);

    // Title, maker line and a "NEW!" badge.
    const Rgb gold = Hex(0xF6D24E);
    const std::string_view title = "LILY HOP";
    DrawText(c, 150 - TextWidth(title, 4) / 2, 10, title, 4, gold, &kInk);
    const std::string_view maker = "the new game from the maker of Plumora";
    c.Rect(150 - TextWidth(maker, 1) / 2 - 4, 50, 150 + TextWidth(maker, 1) / 2 + 4, 61, Hex(0x24486E));
    DrawText(c, 150 - TextWidth(maker, 1) / 2, 52, maker, 1, Hex(0xEEF0F4));
    c.ForEllipse(268, 24, 22, 15, [&](int x, int y) {
        const double a = math::Atan2((y + 0.5 - 24) / 15, (x + 0.5 - 268) / 22);
        const double r = math::Hypot((x + 0.5 - 268) / 22, (y + 0.5 - 24) / 15);
        if (r < 0.78 + 0.22 * math::Cos(a * 12)) c.Set(x, y, Hex(0xD23A30));
    });
    DrawText(c, 268 - TextWidth("NEW!", 1) / 2, 20, "NEW!", 1, gold);
    // A dark frame round the picture.
    for (int x = 0; x < 300; ++x) c.Set(x, 0, kInk), c.Set(x, 196, kInk);
    for (int y = 0; y < 197; ++y) c.Set(0, y, kInk), c.Set(299, y, kInk);
    return c;
}

Canvas PaintIcon(int size) {
    // Drawn directly up to 64 pixels; the large sizes are the 64-pixel icon
    // with each pixel doubled or quadrupled, keeping the pixel-art look.
    if (size > 64) {
        const Canvas small = PaintIcon(64);
        const int k = size / 64;
        Canvas big(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (small.Filled(x / k, y / k)) big.Set(x, y, small.At(x / k, y / k));
        return big;
    }
    // The bird's head and breast, facing right.
    Canvas c(size, size);
    const double s = size;
    ShadedEllipse(c, 0.47 * s, 0.8 * s, 0.34 * s, 0.18 * s, ink::BirdYellow(), 1, 0.1);
    ShadedEllipse(c, 0.45 * s, 0.47 * s, 0.34 * s, 0.33 * s, ink::BirdBlue(), 2, 0.05);
    if (size >= 32) {
        c.Capsule({0.36 * s, 0.18 * s}, {0.28 * s, 0.07 * s}, 0.05 * s, 0.025 * s, ink::BirdBlue()[4], 2);
        c.Capsule({0.46 * s, 0.15 * s}, {0.43 * s, 0.04 * s}, 0.045 * s, 0.02 * s, ink::BirdBlue()[3], 2);
    }
    const auto cheek = RoundShade(ink::BirdCheek(), 0.55 * s, 0.5 * s, 0.3 * s, 0.25 * s, 0.15);
    c.ForEllipse(0.56 * s, 0.6 * s, 0.2 * s, 0.12 * s, [&](int x, int y) { c.Set(x, y, cheek(x, y), 2); });
    c.Outline([](Rgb) { return ink::kOutline; }, [](Rgb v) { return Darker(v, 99); });
    // The beak, after the outline so that it stays orange even when tiny.
    c.Polygon({{0.76 * s, 0.38 * s}, {0.99 * s, 0.49 * s}, {0.76 * s, 0.54 * s}}, ink::Beak()[2]);
    c.Polygon({{0.76 * s, 0.51 * s}, {0.92 * s, 0.53 * s}, {0.76 * s, 0.6 * s}}, ink::Beak()[1]);
    // The eye: a dark disc with a shine, in proportion to the icon.
    const double er = std::max(1.0, 0.075 * s);
    c.Ellipse(0.6 * s, 0.44 * s, er + std::max(1.0, 0.03 * s), er + std::max(1.0, 0.03 * s), ink::BirdCheek()[2]);
    c.Ellipse(0.6 * s, 0.44 * s, er, er, ink::kOutline);
    if (size >= 32) c.Set(int(0.6 * s - er * 0.4), int(0.44 * s - er * 0.4), ink::kEyeShine);
    return c;
}

}  // namespace plumora::assetgen
