#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "rect.h"

namespace plumora {

class EInvalidGraphic : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A device-independent bitmap as stored in a .bmp file: uncompressed, 1, 4, 8
// or 24 bits per pixel, rows bottom-up in the file. Decoded once, top-down,
// into a palette index per pixel (paletted pictures) or a colour per pixel
// (24 bits); the file bytes are kept as they came.
class TDib {
public:
    TDib() = default;
    // Parses a complete BMP file (BITMAPFILEHEADER + BITMAPINFOHEADER).
    static TDib FromBmp(std::span<const uint8_t> file);

    int Width() const { return Width_; }
    int Height() const { return Height_; }
    int BitCount() const { return BitCount_; }
    const std::vector<TColor>& Palette() const { return Palette_; }
    const std::vector<uint8_t>& FileBytes() const { return File_; }

    // Colour of pixel (x, y), y counted from the top.
    TColor ColourAt(int x, int y) const {
        const size_t at = static_cast<size_t>(y) * Width_ + x;
        return BitCount_ <= 8 ? Palette_[Indices_[at]] : Colours_[at];
    }
    // Writes the Width() colours of row y (counted from the top) to `out`.
    void RowColours(int y, TColor* out) const;
    // Palette index of pixel (x, y) for paletted pictures.
    uint8_t IndexAt(int x, int y) const { return Indices_[static_cast<size_t>(y) * Width_ + x]; }
    // The Width() palette indexes of row y (counted from the top), for
    // paletted pictures.
    const uint8_t* RowIndices(int y) const { return Indices_.data() + static_cast<size_t>(y) * Width_; }

private:
    int Width_ = 0;
    int Height_ = 0;
    int BitCount_ = 0;
    std::vector<TColor> Palette_;
    std::vector<uint8_t> Indices_;
    std::vector<TColor> Colours_;  // 24-bit pictures only
    std::vector<uint8_t> File_;
};

}  // namespace plumora
