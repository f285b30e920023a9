/*
 * Decodes the bytes of an uncompressed BMP file into a top-down picture and hands out its rows as
 * colours. FromBmp checks the headers, the palette and the extent of the pixel data before it
 * makes room for pixels, then unpacks row by row; a failed check throws EInvalidGraphic. Pictures
 * of up to 8 bits keep palette indexes, which RowColours looks up; 24-bit ones keep the colours
 * themselves.
 */
#include "dib.h"

#include <algorithm>
#include <cstring>

namespace plumora {

namespace {

// Built byte by byte, so the host's byte order and alignment do not matter. The caller must ensure
// that at + 3 is inside the data; the 54-byte test in FromBmp covers its header reads.
uint32_t Le32(std::span<const uint8_t> b, size_t at) {
    return uint32_t(b[at]) | (uint32_t(b[at + 1]) << 8) | (uint32_t(b[at + 2]) << 16) |
           (uint32_t(b[at + 3]) << 24);
}
uint16_t Le16(std::span<const uint8_t> b, size_t at) {
    return uint16_t(b[at] | (b[at + 1] << 8));
}

}  // namespace

TDib TDib::FromBmp(std::span<const uint8_t> file) {
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M')
        throw EInvalidGraphic("Bitmap image is not valid");
    const uint32_t dataOffset = Le32(file, 10);
    const uint32_t headerSize = Le32(file, 14);
    if (headerSize < 40 || 14 + size_t(headerSize) > file.size())
        throw EInvalidGraphic("Bitmap image is not valid");
    const int32_t width = int32_t(Le32(file, 18));
    const int32_t rawHeight = int32_t(Le32(file, 22));
    const uint16_t bitCount = Le16(file, 28);
    const uint32_t compression = Le32(file, 30);
    uint32_t coloursUsed = Le32(file, 46);
    // INT32_MIN has no positive counterpart: no valid top-down height.
    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN || compression != 0 ||
        (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24))
        throw EInvalidGraphic("Bitmap image is not valid");
    const bool bottomUp = rawHeight > 0;
    const int32_t height = bottomUp ? rawHeight : -rawHeight;

    TDib dib;
    dib.Width_ = width;
    dib.Height_ = height;
    dib.BitCount_ = bitCount;
    if (bitCount <= 8) {
        if (coloursUsed == 0) coloursUsed = 1u << bitCount;
        const size_t paletteAt = 14 + headerSize;
        if (coloursUsed > (1u << bitCount) || paletteAt + size_t(coloursUsed) * 4 > file.size())
            throw EInvalidGraphic("Bitmap image is not valid");
        for (uint32_t i = 0; i < coloursUsed; ++i) {
            const size_t at = paletteAt + size_t(i) * 4;  // blue, green, red, reserved
            dib.Palette_.push_back(RGBColour(file[at + 2], file[at + 1], file[at]));
        }
    }
    // Rows are padded to a multiple of 4 bytes: 10 pixels at 4 bits are 40 bits, (40 + 31) / 32 =
    // 2, so 8 bytes.
    const size_t stride = ((size_t(width) * bitCount + 31) / 32) * 4;
    // The offset is tested first, so the subtraction cannot wrap.
    if (dataOffset > file.size() || stride * size_t(height) > file.size() - dataOffset)
        throw EInvalidGraphic("Bitmap image is not valid");

    const size_t count = size_t(width) * size_t(height);
    if (bitCount <= 8)
        dib.Indices_.resize(count);
    else
        dib.Colours_.resize(count);
    const size_t paletteSize = dib.Palette_.size();
    for (int32_t y = 0; y < height; ++y) {
        const int32_t fileRow = bottomUp ? height - 1 - y : y;
        const uint8_t* const row = file.data() + dataOffset + stride * size_t(fileRow);
        if (bitCount == 24) {
            TColor* const colours = dib.Colours_.data() + size_t(y) * size_t(width);
            for (int32_t x = 0; x < width; ++x) {
                const uint8_t* p = row + size_t(x) * 3;
                colours[x] = RGBColour(p[2], p[1], p[0]);
            }
            continue;
        }
        uint8_t* const indices = dib.Indices_.data() + size_t(y) * size_t(width);
        if (bitCount == 8) {
            std::memcpy(indices, row, size_t(width));
        } else if (bitCount == 4) {
            // The left pixel is in the high half: 0x3A gives 3, then 10.
            for (int32_t x = 0; x < width; ++x) indices[x] = (row[x / 2] >> ((x % 2) ? 0 : 4)) & 0x0F;
        } else {
            for (int32_t x = 0; x < width; ++x) indices[x] = (row[x / 8] >> (7 - x % 8)) & 0x01;
        }
        // A palette may hold fewer colours than the depth allows: with 3 colours at 4 bits, index
        // 3 throws here. RowColours and ColourAt rely on this, as they look up the palette
        // unchecked.
        uint8_t highest = 0;
        for (int32_t x = 0; x < width; ++x) highest = std::max(highest, indices[x]);
        if (highest >= paletteSize) throw EInvalidGraphic("Bitmap image is not valid");
    }
    dib.File_.assign(file.begin(), file.end());
    return dib;
}

// The caller keeps y within the height and gives `out` room for a whole row; neither is checked.
void TDib::RowColours(int y, TColor* out) const {
    const size_t at = static_cast<size_t>(y) * Width_;
    if (BitCount_ > 8) {
        std::memcpy(out, Colours_.data() + at, static_cast<size_t>(Width_) * sizeof(TColor));
        return;
    }
    const uint8_t* const indices = Indices_.data() + at;
    const TColor* const palette = Palette_.data();
    for (int x = 0; x < Width_; ++x) out[x] = palette[indices[x]];
}

}  // namespace plumora
