#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rect.h"

namespace plumora {

// What LockPixels hands out: the address of the locked rectangle's top-left
// pixel, the distance between rows, the depth and the surface's colour key.
struct TLockedPixels {
    const uint8_t* Top = nullptr;
    int Pitch = 0;
    int BitCount = 0;
    uint32_t TransparentKey = 0;
};

// A block of pixels in memory: the display's back surface and the image
// items' pattern stores. Rows run top to bottom; each pixel is a
// little-endian value of BitCount bits (the back surface and the stores built
// from pictures are 32 bits, 0x00RRGGBB, which is what QImage::Format_RGB32
// reads). Other depths exist for the pixel test.
class TDirectDrawSurface {
public:
    TDirectDrawSurface(int width, int height, int bitCount = 32);

    TDirectDrawSurface(const TDirectDrawSurface&) = delete;
    TDirectDrawSurface& operator=(const TDirectDrawSurface&) = delete;

    int Width() const { return Width_; }
    int Height() const { return Height_; }
    int BitCount() const { return BitCount_; }
    int Pitch() const { return Pitch_; }
    TRect ClientRect() const { return TRect{0, 0, Width_, Height_}; }

    uint8_t* Bits() { return Bits_.data(); }
    const uint8_t* Bits() const { return Bits_.data(); }
    uint8_t* Row(int y) { return Bits_.data() + static_cast<size_t>(y) * Pitch_; }
    const uint8_t* Row(int y) const { return Bits_.data() + static_cast<size_t>(y) * Pitch_; }

    // 32-bit surfaces only.
    uint32_t* Row32(int y) { return reinterpret_cast<uint32_t*>(Row(y)); }
    const uint32_t* Row32(int y) const { return reinterpret_cast<const uint32_t*>(Row(y)); }
    uint32_t Pixel32(int x, int y) const { return Row32(y)[x]; }
    void Fill(uint32_t pixel);

    // The surface's transparent key: the value of a pixel that counts as empty.
    uint32_t TransparentKey = 0;

    // Opens the rectangle r (which must lie inside the surface) for reading.
    // Fails when the surface is open already or r is not inside it.
    bool LockPixels(const TRect& r, TLockedPixels& out) const;
    void UnlockPixels() const;
    bool IsLocked() const { return Locked_; }

private:
    int Width_;
    int Height_;
    int BitCount_;
    int Pitch_;
    std::vector<uint8_t> Bits_;
    mutable bool Locked_ = false;
};

// Converts a colour to a 0x00RRGGBB pixel of a 32-bit surface.
constexpr uint32_t PixelOf(TColor c) {
    return (uint32_t(RedOf(c)) << 16) | (uint32_t(GreenOf(c)) << 8) | uint32_t(BlueOf(c));
}

}  // namespace plumora
