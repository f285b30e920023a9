#pragma once

#include <cstdint>
#include <vector>

#include "truetype.h"

namespace plumora::assetgen {

// Positions in 1/256 pixel, y down.
constexpr int32_t kSubpixels = 256;

struct FixedPoint {
    int64_t X = 0;
    int64_t Y = 0;
};

// A straight piece of an outline, from A to B.
struct Edge {
    FixedPoint A, B;
};

// How font units become pixels: scaled by Numerator / Denominator, the
// origin (pen position on the baseline) at (0, Baseline) pixels and y
// turned to point down.
struct GlyphPlacement {
    int64_t Numerator = 1;
    int64_t Denominator = 1;
    int32_t Baseline = 0;
};

// An 8-bit coverage bitmap whose top-left pixel lies at (Left, Top).
struct CoverageBitmap {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint8_t> Coverage;  // rows top to bottom, 0 none .. 255 full
};

// The nearest integer to n / d (halves away from zero); d > 0.
int64_t RoundedQuotient(int64_t n, int64_t d);

// The outline placed and flattened into straight edges: each quadratic
// piece is cut into as many chords as keep them within 1/64 pixel of the
// curve.
std::vector<Edge> FlattenOutline(const std::vector<Contour>& outline, const GlyphPlacement& placement);

// The share of each pixel that lies inside the edges by the non-zero winding
// rule: 64 rows of samples per pixel, each measured exactly across (to
// 1/256 pixel). Integer arithmetic only, so every compiler gives the same
// bytes. The bitmap is trimmed to the pixels with any coverage; an outline
// that covers nothing gives an empty one.
CoverageBitmap RasteriseEdges(const std::vector<Edge>& edges);

}  // namespace plumora::assetgen
