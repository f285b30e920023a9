/*
 * Round-trips BMP files built in memory by MakeBmp through TDib::FromBmp and compares size, depth,
 * indices and colours with the input. Expected pixels are listed top row first, whichever way the
 * file stores its rows, and are read back both singly and by whole rows. Damaged variants must
 * raise EInvalidGraphic, while the good file they are measured against must load.
 */
#include "dib.h"

#include <gtest/gtest.h>

#include "file_builders.h"

namespace plumora {
namespace {

using test::MakeBmp;

// A 5 x 3 picture whose palette indices differ in every pixel's position.
std::vector<uint32_t> IndexPattern(int width, int height, int colours) {
    std::vector<uint32_t> p;
    // With 8 colours the rows of a 5 x 3 picture begin at 0, 2 and 4, so swapped rows show, and
    // the last pixel wraps: (4 + 2 * 2) % 8 = 0. With 2 colours each row reads 0 1 0 1 0.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) p.push_back(uint32_t((x + 2 * y) % colours));
    return p;
}

TEST(DibTest, DecodesEveryDepthTopRowFirst) {
    const std::vector<TColor> palette16 = {clBlack, clWhite, RGBColour(255, 0, 0), RGBColour(0, 255, 0),
                                           RGBColour(0, 0, 255), RGBColour(1, 2, 3), RGBColour(9, 8, 7),
                                           RGBColour(76, 77, 208)};
    // White comes first in the 1-bit palette, so a decoder that took index 0 for black would fail.
    struct Case {
        const char* name;
        int bitCount;
        std::vector<TColor> palette;
        bool topDown;
    } cases[] = {
        {"1 bit", 1, {clWhite, clBlack}, false},
        {"4 bits", 4, palette16, false},
        {"8 bits", 8, palette16, false},
        {"8 bits stored top-down", 8, palette16, true},
    };
    // BMP pads stored rows to 4 bytes, and this width needs it at each depth: 5 pixels take 1, 3
    // or 5 bytes at 1, 4 or 8 bits.
    const int w = 5, h = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto indices = IndexPattern(w, h, int(c.palette.size()));
        const TDib dib = TDib::FromBmp(MakeBmp(w, h, c.bitCount, c.palette, indices, c.topDown));
        ASSERT_EQ(dib.Width(), w);
        ASSERT_EQ(dib.Height(), h);
        EXPECT_EQ(dib.BitCount(), c.bitCount);
        for (int y = 0; y < h; ++y) {
            std::vector<TColor> row(w);
            dib.RowColours(y, row.data());
            for (int x = 0; x < w; ++x) {
                const uint32_t index = indices[size_t(y) * w + x];
                EXPECT_EQ(dib.IndexAt(x, y), index) << x << "," << y;
                EXPECT_EQ(dib.ColourAt(x, y), c.palette[index]) << x << "," << y;
                EXPECT_EQ(row[size_t(x)], c.palette[index]) << "row colours " << x << "," << y;
            }
        }
    }
}

TEST(DibTest, DecodesTrueColour) {
    const std::vector<uint32_t> colours = {RGBColour(1, 2, 3), RGBColour(4, 5, 6), RGBColour(7, 8, 9),
                                           RGBColour(10, 11, 12)};
    const TDib dib = TDib::FromBmp(MakeBmp(2, 2, 24, {}, colours));
    EXPECT_EQ(dib.ColourAt(0, 0), colours[0]);
    EXPECT_EQ(dib.ColourAt(1, 0), colours[1]);
    EXPECT_EQ(dib.ColourAt(0, 1), colours[2]);
    EXPECT_EQ(dib.ColourAt(1, 1), colours[3]);
    std::vector<TColor> row(2);
    dib.RowColours(1, row.data());
    EXPECT_EQ(row, (std::vector<TColor>{colours[2], colours[3]}));
}

TEST(DibTest, RefusesDamagedFiles) {
    // Four 8-bit pixels fill a row without padding, so the last 8 bytes are all pixels: dropping
    // one loses a real pixel, and good.size() - 8 is the first.
    const std::vector<uint8_t> good = MakeBmp(4, 2, 8, {clBlack, clWhite}, {0, 1, 0, 1, 1, 0, 1, 0});
    auto with = [&](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> f = good;
        for (size_t i = 0; i < bytes.size(); ++i) f[at + i] = bytes[i];
        return f;
    };
    // The patches overwrite little-endian BMP header fields. For example, {0, 0, 0, 0x80} at 22
    // makes the height -2147483648, which cannot be negated in 32 bits.
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
    } cases[] = {
        {"empty", {}},
        {"header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 40)},
        {"not BM", with(0, {'P', 'K'})},
        {"pixels cut short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"run-length compressed", with(30, {1, 0, 0, 0})},
        {"2 bits per pixel", with(28, {2, 0})},
        {"zero width", with(18, {0, 0, 0, 0})},
        {"zero height", with(22, {0, 0, 0, 0})},
        {"most negative height", with(22, {0, 0, 0, 0x80})},
        {"more colours than the depth holds", with(46, {0, 1, 0, 0})},
        {"pixel data offset past the end", with(10, {0xFF, 0xFF, 0, 0})},
        {"palette index beyond the colours used", with(good.size() - 8, {7})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(TDib::FromBmp(c.file), EInvalidGraphic);
    }
    EXPECT_NO_THROW(TDib::FromBmp(good));
}

}  // namespace
}  // namespace plumora
