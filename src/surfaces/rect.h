#pragma once

#include <cstdint>

namespace plumora {

// Integer rectangle; Right and Bottom lie one past the last pixel.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    constexpr int32_t Width() const { return Right - Left; }
    constexpr int32_t Height() const { return Bottom - Top; }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

// The rectangle at (left, top) of size width x height.
constexpr TRect Bounds(int32_t left, int32_t top, int32_t width, int32_t height) {
    return TRect{left, top, left + width, top + height};
}

// A colour with red in the low byte, green in the next and blue in the next.
using TColor = uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;

constexpr TColor RGBColour(uint8_t r, uint8_t g, uint8_t b) {
    return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}
constexpr uint8_t RedOf(TColor c) { return uint8_t(c & 0xFF); }
constexpr uint8_t GreenOf(TColor c) { return uint8_t((c >> 8) & 0xFF); }
constexpr uint8_t BlueOf(TColor c) { return uint8_t((c >> 16) & 0xFF); }

}  // namespace plumora
