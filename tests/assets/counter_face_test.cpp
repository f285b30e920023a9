#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue.h"
#include "glyph_canvas.h"

namespace plumora {
namespace {

TEST(CounterFaceTest, HoldsEveryCharacterOfTheCounterInA35PixelCell) {
    const TGlyphFace face = CounterFace();
    EXPECT_EQ(face.CellHeight, 35);
    EXPECT_EQ(face.Ascent, 28) << "DejaVu Sans: 1901 of its 2384-unit cell lie above the baseline";
    for (char c : std::string("-0123456789")) {
        SCOPED_TRACE(std::string(1, c));
        const TGlyph* g = face.Find(c);
        ASSERT_NE(g, nullptr);
        ASSERT_GT(g->Width, 0);
        ASSERT_GT(g->Height, 0);
        EXPECT_GT(*std::max_element(g->Coverage.begin(), g->Coverage.end()), 250) << "some pixels fully covered";
        // The ink lies inside the cell and inside the advance.
        EXPECT_GE(g->Top, 0);
        EXPECT_LE(g->Top + g->Height, face.CellHeight);
        EXPECT_GE(g->Left, 0);
        EXPECT_LE(g->Left + g->Width, g->Advance);
        if (c != '-') {
            // Figures of one width (1303 of 2048 units) standing on the
            // baseline, 1493 units (21.9 pixels) tall.
            EXPECT_EQ(g->Advance, 19);
            const bool flatFoot = std::string("1247").find(c) != std::string::npos;
            EXPECT_EQ(g->Top + g->Height, face.Ascent + (flatFoot ? 0 : 1))
                << "round bottoms overshoot the baseline by a row";
            EXPECT_GE(g->Height, 22);
            EXPECT_LE(g->Height, 24);
        }
    }
    ASSERT_NE(face.Find(' '), nullptr);
    EXPECT_EQ(face.SpaceAdvance(), 10);
    EXPECT_EQ(face.Find(' ')->Width, 0);
}

// Whether p is red laid over the background at some coverage.
bool RedOver(uint32_t background, uint32_t p) {
    for (uint32_t a = 1; a <= 255; ++a) {
        uint32_t blend = 0;
        for (int shift : {0, 8, 16}) {
            const uint32_t c = (PixelOf(clRed) >> shift) & 0xFF, d = (background >> shift) & 0xFF;
            blend |= ((c * a + d * (255 - a) + 127) / 255) << shift;
        }
        if (blend == p) return true;
    }
    return false;
}

// The counter as a frame shows it, on a plain surface: red blends inside
// the two digits' box and nothing anywhere else; the one and the eight
// stand apart, each about as tall as a figure is.
TEST(CounterFaceTest, EighteenDrawnAtTheCountersPlaceLooksRight) {
    constexpr uint32_t kBackground = 0x204060;
    TDirectDrawSurface surface(632, 431, 32);
    surface.Fill(kBackground);
    TGlyphCanvas canvas(CounterFace());
    canvas.Attach(surface);
    canvas.Font.Height = 35;
    canvas.Font.Color = clRed;
    canvas.Brush.Style = bsClear;
    canvas.TextOut(592, 10, "18");
    canvas.Release();

    int outside = 0, notRed = 0, full = 0;
    std::vector<int> columnInk(632, 0), rowInk(431, 0);
    for (int y = 0; y < 431; ++y)
        for (int x = 0; x < 632; ++x) {
            const uint32_t p = surface.Pixel32(x, y);
            if (p == kBackground) continue;
            ++columnInk[size_t(x)];
            ++rowInk[size_t(y)];
            // Inside the two advances and the cell.
            if (x < 592 || x >= 592 + 38 || y < 10 || y >= 10 + 35) ++outside;
            if (!RedOver(kBackground, p)) ++notRed;
            if (p == PixelOf(clRed)) ++full;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(notRed, 0);
    EXPECT_GT(full, 150) << "solid strokes, not a faint smear";

    const auto inked = [](const std::vector<int>& ink, int from, int to) {
        int n = 0;
        for (int i = from; i < to; ++i) n += ink[size_t(i)] > 0;
        return n;
    };
    // The one (advance 19) and the eight, parted by empty columns.
    const int oneColumns = inked(columnInk, 592, 611), eightColumns = inked(columnInk, 611, 630);
    EXPECT_GE(oneColumns, 10);
    EXPECT_GE(eightColumns, 14);
    EXPECT_LT(inked(columnInk, 608, 614), 6) << "a gap between the digits";
    EXPECT_GE(inked(rowInk, 10, 45), 22);
    EXPECT_LE(inked(rowInk, 10, 45), 24);
}

}  // namespace
}  // namespace plumora
