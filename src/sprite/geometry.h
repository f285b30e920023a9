#pragma once

#include <cstdint>

#include "rect.h"

namespace plumora {

// True when a and b share at least one pixel; rectangles that only touch
// along an edge do not overlap.
constexpr bool RectsOverlap(const TRect& a, const TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// Cuts r down to c. Reports whether anything is left.
constexpr bool ClipToRect(TRect& r, const TRect& c) {
    if (r.Left < c.Left) r.Left = c.Left;
    if (r.Right > c.Right) r.Right = c.Right;
    if (r.Top < c.Top) r.Top = c.Top;
    if (r.Bottom > c.Bottom) r.Bottom = c.Bottom;
    return r.Left < r.Right && r.Top < r.Bottom;
}

// a modulo b with the remainder made non-negative: for b > 0 the result lies
// in 0 .. b - 1. A period of 0 means "no wrap" and gives a back unchanged.
int32_t WrapInt(int32_t a, int32_t b);

// x modulo n for animation positions: for n > 0 the result lies in [0, n).
// n = 0 gives x back unchanged.
double WrapFloat(int32_t n, double x);

// Position to pixel: truncation toward zero (2.9 -> 2, -0.5 -> 0, -1.5 -> -1).
// Values beyond the 32-bit range saturate and NaN gives 0, so that no
// position, however wild, makes the conversion undefined.
int32_t TruncToPixel(double v);

// Narrows a 64-bit intermediate to 32 bits, saturating.
constexpr int32_t SaturateToInt32(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// The rectangle at (left, top) of size width x height, with the far edges
// saturated instead of overflowing.
constexpr TRect BoundsAt(int32_t left, int32_t top, int32_t width, int32_t height) {
    return TRect{left, top, SaturateToInt32(int64_t(left) + width), SaturateToInt32(int64_t(top) + height)};
}

}  // namespace plumora
