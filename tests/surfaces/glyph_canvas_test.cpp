#include "glyph_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue.h"
#include "display.h"

namespace plumora {
namespace {

// Where text left its ink on a surface filled with `background`.
struct TInk {
    int Left = INT_MAX, Top = INT_MAX, Right = INT_MIN, Bottom = INT_MIN;  // Right, Bottom inclusive
    int Pixels = 0;
    bool OnlyRed = true;  // every inked pixel has no green and no blue
    bool Empty() const { return Pixels == 0; }
};

TInk InkOn(const TDirectDrawSurface& s, uint32_t background) {
    TInk ink;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            const uint32_t p = s.Pixel32(x, y) & 0x00FFFFFF;
            if (p == background) continue;
            ++ink.Pixels;
            ink.Left = std::min(ink.Left, x);
            ink.Right = std::max(ink.Right, x);
            ink.Top = std::min(ink.Top, y);
            ink.Bottom = std::max(ink.Bottom, y);
            if ((p & 0x0000FFFF) != 0) ink.OnlyRed = false;
        }
    return ink;
}

// A background with a different colour in every pixel, so that any pixel a
// text write gets wrong shows.
void PaintGradient(TDirectDrawSurface& s, int dx = 0, int dy = 0) {
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            const int gx = x + dx, gy = y + dy;
            s.Row32(y)[x] = uint32_t(((gx * 3) & 0xFF) << 16 | ((gy * 5) & 0xFF) << 8 | ((gx + gy) & 0xFF));
        }
}

void Counter(TCanvas& canvas, TBrushStyle brush = bsClear) {
    canvas.Font.Height = 35;
    canvas.Font.Color = clRed;
    canvas.Brush.Style = brush;
    canvas.Brush.Color = clWhite;
}

class CanvasTest : public ::testing::Test {
protected:
    CanvasTest() : Surface(200, 100, 32), Canvas(CounterFace()) {
        Surface.Fill(PixelOf(clBlack));
        Canvas.Attach(Surface);
        Counter(Canvas);
    }
    TDirectDrawSurface Surface;
    TGlyphCanvas Canvas;
};

TEST_F(CanvasTest, CounterDigitStaysInsideItsCellWithoutABox) {
    Canvas.TextOut(40, 10, "9");
    const TInk ink = InkOn(Surface, PixelOf(clBlack));
    ASSERT_FALSE(ink.Empty());
    EXPECT_TRUE(ink.OnlyRed) << "red text on black, and no background box";
    EXPECT_GE(ink.Left, 40);
    EXPECT_GE(ink.Top, 10);
    EXPECT_LT(ink.Bottom, 10 + 35);
    EXPECT_LT(ink.Right, 40 + 19) << "inside the digit's advance";
    // A digit is 0.73 of the em, the em 0.86 of the 35-pixel cell: some 22
    // pixels, and a row or so more for the overshoot of the round parts.
    EXPECT_GE(ink.Bottom - ink.Top + 1, 22);
    EXPECT_LE(ink.Bottom - ink.Top + 1, 24);
    EXPECT_GT(ink.Pixels, 100) << "a solid, readable digit";
}

TEST_F(CanvasTest, SolidBrushFillsTheCellBehindTheText) {
    Canvas.Brush.Style = bsSolid;
    Canvas.TextOut(40, 10, "9");
    // The cell: the digit's advance (19) wide and 35 high.
    EXPECT_EQ(Surface.Pixel32(40, 10), PixelOf(clWhite)) << "top-left corner of the cell";
    EXPECT_EQ(Surface.Pixel32(58, 44), PixelOf(clWhite)) << "bottom-right corner";
    EXPECT_EQ(Surface.Pixel32(40, 45), PixelOf(clBlack)) << "first row below it";
    EXPECT_EQ(Surface.Pixel32(39, 10), PixelOf(clBlack)) << "left of it";
    EXPECT_EQ(Surface.Pixel32(59, 10), PixelOf(clBlack)) << "right of it";
    EXPECT_EQ(Surface.Pixel32(40, 9), PixelOf(clBlack)) << "above it";
    // The ink over the box is red blended with white: red stays full.
    const TInk ink = InkOn(Surface, PixelOf(clBlack));
    EXPECT_EQ(ink.Pixels, 19 * 35);
    bool sawRed = false;
    for (int y = 10; y < 45; ++y)
        for (int x = 40; x < 59; ++x) {
            EXPECT_EQ(Surface.Pixel32(x, y) >> 16, 0xFFu) << x << "," << y;
            sawRed = sawRed || Surface.Pixel32(x, y) == PixelOf(clRed);
        }
    EXPECT_TRUE(sawRed);
}

// The coverage blends the font colour over what is there, each channel
// (c * a + d * (255 - a) + 127) / 255; a face of one row of made-up
// coverage shows each value exactly.
TEST(GlyphCanvasBlendTest, CoverageBlendsTheColourOverThePixelsRounded) {
    const std::vector<uint8_t> coverage{0, 1, 64, 127, 128, 254, 255};
    TGlyphFace face{10, 8, {TGlyph{'a', 8, 1, 3, int(coverage.size()), 1, coverage}}};
    TGlyphCanvas canvas(face);
    struct Case {
        const char* Name;
        TColor Colour;
        uint32_t Background;
    } cases[] = {
        {"red on black", clRed, 0x000000},
        {"white on black", clWhite, 0x000000},
        {"black on white", clBlack, 0xFFFFFF},
        {"a colour on a colour", RGBColour(200, 10, 99), 0x3C7F05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TDirectDrawSurface s(20, 12, 32);
        s.Fill(c.Background);
        canvas.Attach(s);
        canvas.Font.Height = 10;
        canvas.Font.Color = c.Colour;
        canvas.Brush.Style = bsClear;
        canvas.TextOut(4, 2, "a");
        for (size_t i = 0; i < coverage.size(); ++i) {
            const uint32_t a = coverage[i], text = PixelOf(c.Colour);
            uint32_t want = 0;
            for (int shift : {0, 8, 16}) {
                const uint32_t t = (text >> shift) & 0xFF, d = (c.Background >> shift) & 0xFF;
                want |= ((t * a + d * (255 - a) + 127) / 255) << shift;
            }
            EXPECT_EQ(s.Pixel32(4 + 1 + int(i), 2 + 3), want) << "coverage " << a;
        }
        EXPECT_EQ(InkOn(s, c.Background).Pixels, 6) << "only the glyph's row, less its empty pixel";
        canvas.Detach();
    }
}

// A character the face lacks (a UTF-8 sequence counts as one) advances as
// far as a space and draws nothing.
// Text laid again as it was last laid, over the same pixels, is copied
// from the last time rather than drawn anew: whatever changed in between
// (the pixels under it, the text, its place, colour, brush or height), the
// canvas leaves the pixels a canvas that never drew before leaves.
TEST(GlyphCanvasAgainTest, TextLaidAgainLeavesThePixelsAFreshCanvasLeaves) {
    struct Step {
        const char* name;
        int x, y;
        const char* text;
        int height;
        TColor colour;
        TBrushStyle brush;
        int shift;  // of the gradient under the text
    };
    const Step steps[] = {
        {"first", 40, 10, "18", 35, clRed, bsClear, 0},
        {"again over the same pixels", 40, 10, "18", 35, clRed, bsClear, 0},
        {"over other pixels", 40, 10, "18", 35, clRed, bsClear, 7},
        {"another text", 40, 10, "17", 35, clRed, bsClear, 7},
        {"elsewhere", 41, 10, "17", 35, clRed, bsClear, 7},
        {"lower", 41, 11, "17", 35, clRed, bsClear, 7},
        {"another colour", 41, 11, "17", 35, clWhite, bsClear, 7},
        {"a solid brush", 41, 11, "17", 35, clWhite, bsSolid, 7},
        {"another height", 41, 11, "17", 30, clWhite, bsSolid, 7},
        {"again", 41, 11, "17", 30, clWhite, bsSolid, 7},
        {"partly off the surface", 180, 80, "17", 30, clWhite, bsSolid, 7},
        {"and again", 180, 80, "17", 30, clWhite, bsSolid, 7},
    };
    TDirectDrawSurface surface(200, 100, 32), fresh(200, 100, 32);
    TGlyphCanvas canvas(CounterFace());
    canvas.Attach(surface);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const auto lay = [&step](TGlyphCanvas& c, TDirectDrawSurface& s) {
            PaintGradient(s, step.shift, step.shift);
            c.Font.Height = step.height;
            c.Font.Color = step.colour;
            c.Brush.Style = step.brush;
            c.Brush.Color = clBlack;
            c.TextOut(step.x, step.y, step.text);
        };
        lay(canvas, surface);
        TGlyphCanvas first(CounterFace());
        first.Attach(fresh);
        lay(first, fresh);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) ASSERT_EQ(surface.Pixel32(x, y), fresh.Pixel32(x, y)) << x << ", " << y;
    }
}

TEST_F(CanvasTest, MissingCharactersAdvanceLikeASpace) {
    TDirectDrawSurface spaced(200, 100, 32);
    spaced.Fill(PixelOf(clBlack));
    TGlyphCanvas reference(CounterFace());
    reference.Attach(spaced);
    Counter(reference);
    reference.Brush.Style = bsSolid;
    reference.TextOut(10, 10, "1 2");
    const struct {
        const char* Name;
        std::string Text;
    } cases[] = {{"a letter", "1x2"}, {"a two-byte character", "1\xC3\xA9" "2"}, {"a tab", "1\t2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Surface.Fill(PixelOf(clBlack));
        Canvas.Brush.Style = bsSolid;
        Canvas.TextOut(10, 10, c.Text);
        int wrong = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) wrong += Surface.Pixel32(x, y) != spaced.Pixel32(x, y);
        EXPECT_EQ(wrong, 0);
    }
}

// Drawn at (x, y) on a small surface, text must give exactly the pixels
// that the same text gives on a larger surface around it, and nothing else:
// clipped, never wrapped round or written past the edges.
TEST(GlyphCanvasClipTest, TextPartlyOrWhollyOffTheSurfaceIsClipped) {
    constexpr int kMargin = 80;
    struct Case {
        const char* Name;
        int X, Y;
        TBrushStyle Brush;
        int Height = 35;
    } cases[] = {
        {"off the right and bottom edges", 30, 12, bsClear},
        {"off the left and top edges", -12, -20, bsClear},
        {"solid, off the left and top", -25, -9, bsSolid},
        {"solid, off the right and bottom", 20, 15, bsSolid},
        {"wholly off to the left", -70, 0, bsSolid},
        {"wholly below", 0, 40, bsSolid},
        {"twice the height, over every edge", -20, -30, bsSolid, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TDirectDrawSurface small(40, 30, 32), large(40 + 2 * kMargin, 30 + 2 * kMargin, 32);
        PaintGradient(small, kMargin, kMargin);
        PaintGradient(large);
        for (TDirectDrawSurface* s : {&small, &large}) {
            TGlyphCanvas canvas(CounterFace());
            canvas.Attach(*s);
            Counter(canvas, c.Brush);
            canvas.Font.Height = c.Height;
            const int offset = s == &large ? kMargin : 0;
            canvas.TextOut(c.X + offset, c.Y + offset, "-18");
        }
        int wrong = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) wrong += small.Pixel32(x, y) != large.Pixel32(x + kMargin, y + kMargin);
        EXPECT_EQ(wrong, 0);
    }
}

// A cell far off at the end of the coordinate range lies outside the
// surface: nothing is drawn, not even a wrapped-around box.
TEST_F(CanvasTest, TextAtTheEndsOfTheRangeLeavesTheSurfaceUntouched) {
    Canvas.Brush.Style = bsSolid;
    for (int height : {35, INT_MAX, INT_MIN}) {
        Canvas.Font.Height = height;
        Canvas.TextOut(INT_MAX - 5, INT_MAX - 5, "99");
        Canvas.TextOut(INT_MIN, INT_MIN, "99");
        Canvas.TextOut(INT_MAX - 5, 0, "99");
        Canvas.TextOut(0, INT_MIN, "99");
    }
    EXPECT_TRUE(InkOn(Surface, PixelOf(clBlack)).Empty());
}

// At another Font.Height the glyphs are scaled nearest-neighbour to that
// cell: at 70 every pixel of the 35 drawing becomes a 2 x 2 block, the
// advances double too. 0 is the default height 13, a negative height
// counts by its size.
TEST(GlyphCanvasScaleTest, OtherHeightsScaleTheFaceNearestNeighbour) {
    auto draw = [](int height, int width, int heightPixels) {
        auto s = std::make_unique<TDirectDrawSurface>(width, heightPixels, 32);
        s->Fill(0);
        TGlyphCanvas canvas(CounterFace());
        canvas.Attach(*s);
        Counter(canvas);
        canvas.Font.Height = height;
        canvas.TextOut(0, 0, "18");
        return s;
    };
    const auto once = draw(35, 40, 35), twice = draw(70, 80, 70);
    int wrong = 0;
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 80; ++x) wrong += twice->Pixel32(x, y) != once->Pixel32(x / 2, y / 2);
    EXPECT_EQ(wrong, 0);

    const auto negative = draw(-35, 40, 35);
    EXPECT_EQ(std::vector<uint8_t>(negative->Bits(), negative->Bits() + 40 * 35 * 4),
              std::vector<uint8_t>(once->Bits(), once->Bits() + 40 * 35 * 4));

    const auto fallback = draw(0, 40, 35), thirteen = draw(13, 40, 35);
    const TInk small = InkOn(*thirteen, 0);
    ASSERT_FALSE(small.Empty());
    EXPECT_LE(small.Bottom, 12) << "inside a 13-pixel cell";
    EXPECT_LE(small.Right, 14) << "two advances of 7 pixels";
    EXPECT_EQ(std::vector<uint8_t>(fallback->Bits(), fallback->Bits() + 40 * 35 * 4),
              std::vector<uint8_t>(thirteen->Bits(), thirteen->Bits() + 40 * 35 * 4));
}

// At any height each pixel of the cell shows the face's pixel under its
// centre: red over black by exactly that coverage.
TEST(GlyphCanvasScaleTest, EachPixelShowsTheFacePixelUnderItsCentre) {
    const TGlyphFace face = CounterFace();
    const TGlyph& eight = *face.Find('8');
    for (int height : {9, 13, 20, 34, 36, 53, 101}) {
        SCOPED_TRACE(height);
        TDirectDrawSurface s(2 * height, height, 32);
        TGlyphCanvas canvas(face);
        canvas.Attach(s);
        Counter(canvas);
        canvas.Font.Height = height;
        canvas.TextOut(0, 0, "8");
        int wrong = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < 2 * height; ++x) {
                // The centre (x + 1/2, y + 1/2) in the face's pixels.
                const int sx = (2 * x + 1) * face.CellHeight / (2 * height) - eight.Left;
                const int sy = (2 * y + 1) * face.CellHeight / (2 * height) - eight.Top;
                const bool inside = sx >= 0 && sx < eight.Width && sy >= 0 && sy < eight.Height;
                const uint32_t a = inside ? eight.Coverage[size_t(sy) * size_t(eight.Width) + size_t(sx)] : 0;
                wrong += s.Pixel32(x, y) != a << 16;
            }
        EXPECT_EQ(wrong, 0);
    }
}

// A solid brush fills the cell of the font's height, as wide as the scaled
// advances.
TEST(GlyphCanvasScaleTest, ASolidBrushFillsTheCellOfTheFontsHeight) {
    struct Case {
        int Height, Width;  // of the cell of "18"
    } cases[] = {{13, 14}, {35, 38}, {36, 40}, {70, 76}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Height);
        TDirectDrawSurface s(120, 100, 32);
        TGlyphCanvas canvas(CounterFace());
        canvas.Attach(s);
        Counter(canvas, bsSolid);
        canvas.Font.Height = c.Height;
        canvas.TextOut(5, 7, "18");
        const TInk box = InkOn(s, 0);
        EXPECT_EQ(box.Left, 5);
        EXPECT_EQ(box.Top, 7);
        EXPECT_EQ(box.Right, 5 + c.Width - 1);
        EXPECT_EQ(box.Bottom, 7 + c.Height - 1);
        EXPECT_EQ(box.Pixels, c.Width * c.Height);
    }
}

TEST(GlyphCanvasDepthTest, SurfacesOfOtherDepthsAreLeftAlone) {
    for (int depth : {8, 16, 24}) {
        SCOPED_TRACE(depth);
        TDirectDrawSurface s(60, 40, depth);
        TGlyphCanvas canvas(CounterFace());
        canvas.Attach(s);
        Counter(canvas, bsSolid);
        canvas.TextOut(2, 2, "18");
        EXPECT_TRUE(std::all_of(std::as_const(s).Bits(), std::as_const(s).Bits() + s.Pitch() * 40,
                                [](uint8_t b) { return b == 0; }));
    }
}

TEST(GlyphCanvasFaceTest, AGlyphWhoseBitmapDoesNotMatchItsSizeIsRefused) {
    EXPECT_THROW(TGlyphCanvas(TGlyphFace{35, 28, {TGlyph{'1', 19, 0, 0, 3, 2, std::vector<uint8_t>(5)}}}),
                 std::invalid_argument);
    EXPECT_THROW(TGlyphCanvas(TGlyphFace{0, 0, {}}), std::invalid_argument);
    EXPECT_NO_THROW(TGlyphCanvas(TGlyphFace{35, 28, {TGlyph{'1', 19, 0, 0, 3, 2, std::vector<uint8_t>(6)}}}));
}

// The canvas writes by reporting: what it tells the surface is all that a
// viewer copies from a frame. Over many frames of a flipping surface, with
// the counter changing, a viewer that copies only the reported rectangles
// sees exactly the surface, and the reports stay small.
TEST(GlyphCanvasChangesTest, AViewerCopyingOnlyTheReportedRectanglesSeesEveryFrame) {
    TDirectDrawSurface background(160, 80, 32), surface(160, 80, 32);
    PaintGradient(background);
    surface.SetFlipping(true);
    std::vector<uint32_t> screen(160 * 80, 0);
    TGlyphCanvas canvas(CounterFace());
    const struct {
        std::string Text;
        TBrushStyle Brush;
        int X, Y;
    } frames[] = {{"0", bsClear, 120, 10}, {"1", bsClear, 120, 10}, {"18", bsClear, 120, 10},
                  {"18", bsClear, 120, 10}, {"-128", bsSolid, 100, 30}, {"7", bsSolid, -5, 60},
                  {"127", bsClear, 130, -20}, {"", bsSolid, 20, 20}};
    int frame = 0;
    for (const auto& f : frames) {
        SCOPED_TRACE(frame++);
        surface.DrawBackdrop(background, background.ClientRect());
        canvas.Attach(surface);
        Counter(canvas, f.Brush);
        canvas.TextOut(f.X, f.Y, f.Text);
        canvas.Release();
        const TSurfaceChanges changes = surface.TakeChanges();
        std::vector<TRect> rects = changes.All() ? std::vector<TRect>{surface.ClientRect()} : changes.Rects();
        for (const TRect& r : rects)
            for (int y = r.Top; y < r.Bottom; ++y)
                for (int x = r.Left; x < r.Right; ++x) screen[size_t(y) * 160 + size_t(x)] = surface.Pixel32(x, y);
        int wrong = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 160; ++x) wrong += screen[size_t(y) * 160 + size_t(x)] != surface.Pixel32(x, y);
        EXPECT_EQ(wrong, 0);
        if (frame > 1) {
            ASSERT_FALSE(changes.All()) << "text is reported by its rectangles";
            int64_t area = 0;
            for (const TRect& r : rects) area += int64_t(r.Width()) * r.Height();
            // This frame's text and the last one's, restored by the backdrop.
            EXPECT_LE(area, 2 * 4 * 19 * 35);
        }
    }
}

// What the canvas reports for one text: the cell of a solid brush, and for
// a clear brush no more than the ink.
TEST_F(CanvasTest, TheReportedRectangleIsTheTextsBox) {
    const TGlyph& one = *Canvas.Face().Find('1');
    const TGlyph& eight = *Canvas.Face().Find('8');
    const int advances = one.Advance + eight.Advance;
    const TRect ink{40 + std::min(one.Left, one.Advance + eight.Left), 10 + std::min(one.Top, eight.Top),
                    40 + one.Advance + eight.Left + eight.Width,
                    10 + std::max(one.Top + one.Height, eight.Top + eight.Height)};
    struct Case {
        const char* Name;
        TBrushStyle Brush;
        int X, Y;
        TRect Want;
    } cases[] = {
        {"solid: the cell", bsSolid, 40, 10, {40, 10, 40 + advances, 45}},
        {"solid, clipped to the surface", bsSolid, 180, 80, {180, 80, 200, 100}},
        {"clear: the ink of both digits", bsClear, 40, 10, ink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Surface.TakeChanges();
        Canvas.Brush.Style = c.Brush;
        Canvas.TextOut(c.X, c.Y, "18");
        const TSurfaceChanges changes = Surface.TakeChanges();
        ASSERT_FALSE(changes.All());
        ASSERT_EQ(changes.Rects().size(), 1u);
        EXPECT_EQ(changes.Rects()[0], c.Want);
    }
    Canvas.TextOut(-100, -100, "18");
    EXPECT_TRUE(Surface.TakeChanges().Empty()) << "text off the surface changes nothing";
}

TEST(DisplayCanvasTest, TheSameCanvasWithItsSettingsAcrossDisplayRestarts) {
    TDXDraw draw;
    auto given = std::make_unique<TGlyphCanvas>(CounterFace());
    TCanvas* canvas = given.get();
    draw.SetCanvas(std::move(given));
    draw.StartDisplay();
    TCanvas& first = draw.SurfaceCanvas();
    EXPECT_EQ(&first, canvas);
    first.Font.Height = 35;
    first.Font.Color = clRed;
    first.Brush.Style = bsClear;
    first.TextOut(10, 10, "1");
    draw.ReleaseCanvas();
    EXPECT_EQ(&draw.SurfaceCanvas(), &first);
    draw.ReleaseCanvas();

    draw.StopDisplay();
    draw.StartDisplay();  // a new back surface
    TCanvas& again = draw.SurfaceCanvas();
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.Font.Height, 35);
    EXPECT_EQ(again.Font.Color, clRed);
    EXPECT_EQ(again.Brush.Style, bsClear);
    again.TextOut(10, 10, "1");
    draw.ReleaseCanvas();
    const TInk ink = InkOn(*draw.Surface(), PixelOf(clBlack));
    EXPECT_FALSE(ink.Empty()) << "drawn on the new surface";
    EXPECT_TRUE(ink.OnlyRed);
}

TEST(DisplayCanvasTest, NoCanvasWhileTheDisplayIsDownOrNoneWasGiven) {
    TDXDraw draw;
    draw.SetCanvas(std::make_unique<TGlyphCanvas>(CounterFace()));
    EXPECT_THROW(draw.SurfaceCanvas(), EDXDrawError);

    TDXDraw bare;
    bare.StartDisplay();
    EXPECT_THROW(bare.SurfaceCanvas(), std::logic_error);
}

}  // namespace
}  // namespace plumora
