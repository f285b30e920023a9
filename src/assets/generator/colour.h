#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace plumora::assetgen {

// A 24-bit colour as the pictures store it.
struct Rgb {
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// 0xRRGGBB as written in a paint program.
constexpr Rgb Hex(uint32_t v) { return Rgb{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; }

constexpr Rgb kWhite = Hex(0xFFFFFF);
constexpr Rgb kBlack = Hex(0x000000);

// Squared distance between two colours.
constexpr int DistanceSquared(Rgb a, Rgb b) {
    const int dr = a.R - b.R, dg = a.G - b.G, db = a.B - b.B;
    return dr * dr + dg * dg + db * db;
}

// Linear mix: t = 0 gives a, t = 1 gives b.
Rgb Mix(Rgb a, Rgb b, double t);

// The threshold of the 4 x 4 ordered-dither matrix at (x, y), in (0, 1).
double BayerThreshold(int x, int y);

// A run of shades of one material, darkest first.
class Ramp {
public:
    Ramp() = default;
    Ramp(std::initializer_list<Rgb> shades) : Shades_(shades) {}

    int Size() const { return int(Shades_.size()); }
    // Shade i, clamped to the ramp.
    Rgb operator[](int i) const;
    // The shade for brightness t in [0, 1], in hard bands.
    Rgb Banded(double t) const;
    // The shade for brightness t in [0, 1] at pixel (x, y): the nearest shade,
    // ordered-dithered with the next only close to the middle between two.
    Rgb Dithered(double t, int x, int y) const;
    const std::vector<Rgb>& Shades() const { return Shades_; }

private:
    std::vector<Rgb> Shades_;
};

}  // namespace plumora::assetgen
