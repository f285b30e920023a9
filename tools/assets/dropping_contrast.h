#pragma once

// How well the dropping shows against a stage: every opaque pixel of its
// image that has a transparent or outside neighbour, against the background
// pixel at that neighbour, with the image's top-left anywhere from x 12 to 612
// and y 72 to 320 (where it falls); contrast as the ratio of relative
// luminances (WCAG). Used by plumora-art-measure and by the art tests.

#include <algorithm>
#include <cmath>
#include <vector>

#include "catalogue.h"
#include "image_list.h"

namespace plumora::tools {

inline double Linear(int c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

inline double Luminance(plumora::TColor c) {
    return 0.2126 * Linear(plumora::RedOf(c)) + 0.7152 * Linear(plumora::GreenOf(c)) +
           0.0722 * Linear(plumora::BlueOf(c));
}

inline double ContrastRatio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

struct EdgeContrast {
    double AtLeast3 = 0;    // share of edge pairs with a ratio of 3 : 1 or more
    double AtLeast1_5 = 0;  // ... of 1.5 : 1 or more
    double MeanLuminance = 0;  // of the background where the dropping falls
};

inline EdgeContrast DroppingContrast(const plumora::TPictureCollectionItem& dropping, const plumora::TDib& stage) {
    const int w = dropping.Picture.Width(), h = dropping.Picture.Height();
    auto opaque = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && dropping.Picture.ColourAt(x, y) != dropping.TransparentColor;
    };
    // Each edge pair: the opaque pixel's luminance and the offset of its
    // transparent or outside neighbour.
    struct Pair {
        double Lum;
        int Dx, Dy;
    };
    std::vector<Pair> pairs;
    static constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (opaque(x, y))
                for (const auto& s : kSteps)
                    if (!opaque(x + s[0], y + s[1]))
                        pairs.push_back({Luminance(dropping.Picture.ColourAt(x, y)), x + s[0], y + s[1]});
    // The background's luminance once per pixel.
    const int sw = std::min(stage.Width(), 632), sh = std::min(stage.Height(), 431);
    std::vector<double> lum(size_t(sw) * size_t(sh));
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) lum[size_t(y) * sw + x] = Luminance(stage.ColourAt(x, y));
    long n = 0, good3 = 0, good15 = 0;
    double sum = 0;
    for (int top = 72; top <= 320; ++top)
        for (int left = 12; left <= 612; ++left)
            for (const Pair& p : pairs) {
                const double b = lum[size_t(top + p.Dy) * sw + size_t(left + p.Dx)];
                const double r = ContrastRatio(p.Lum, b);
                ++n, sum += b;
                good3 += r >= 3.0;
                good15 += r >= 1.5;
            }
    return {double(good3) / double(n), double(good15) / double(n), sum / double(n)};
}

}  // namespace plumora::tools
