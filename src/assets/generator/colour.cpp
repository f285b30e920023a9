#include "colour.h"

#include <algorithm>
#include <cmath>

namespace plumora::assetgen {

Rgb Mix(Rgb a, Rgb b, double t) {
    auto lerp = [t](uint8_t p, uint8_t q) {
        return uint8_t(std::clamp(int(std::lround(p + (q - p) * t)), 0, 255));
    };
    return Rgb{lerp(a.R, b.R), lerp(a.G, b.G), lerp(a.B, b.B)};
}

double BayerThreshold(int x, int y) {
    static constexpr int kMatrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (kMatrix[y & 3][x & 3] + 0.5) / 16.0;
}

Rgb Ramp::operator[](int i) const {
    return Shades_[size_t(std::clamp(i, 0, Size() - 1))];
}

Rgb Ramp::Banded(double t) const {
    const int i = int(std::floor(std::clamp(t, 0.0, 1.0) * Size()));
    return (*this)[std::min(i, Size() - 1)];
}

Rgb Ramp::Dithered(double t, int x, int y) const {
    const double pos = std::clamp(t, 0.0, 1.0) * (Size() - 1);
    const int low = int(std::floor(pos));
    const double frac = pos - low;
    // Solid shades over most of the range; the dither pattern only in a
    // narrow band where one shade turns into the next.
    constexpr double kBand = 0.16;
    const double mix = std::clamp((frac - (0.5 - kBand)) / (2 * kBand), 0.0, 1.0);
    return (*this)[mix > BayerThreshold(x, y) ? low + 1 : low];
}

}  // namespace plumora::assetgen
