#include "shell/platform/text_canvas.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>
#include <string>

#include "shell/platform/display.h"

namespace plumora {
namespace {

// Where text left its ink on a surface filled with `background`.
struct TInk {
    int Left = INT_MAX, Top = INT_MAX, Right = INT_MIN, Bottom = INT_MIN;  // Right, Bottom inclusive
    int Pixels = 0;
    bool OnlyRed = true;  // every inked pixel has no green and no blue
    bool Empty() const { return Pixels == 0; }
    int Height() const { return Bottom - Top + 1; }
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

class CanvasTest : public ::testing::Test {
protected:
    CanvasTest() : Surface(200, 100, 32) {
        Surface.Fill(PixelOf(clBlack));
        Canvas.Attach(Surface);
    }
    TDirectDrawSurface Surface;
    TTextCanvas Canvas;
};

TEST_F(CanvasTest, CounterDigitStaysInsideItsCellWithoutABox) {
    Canvas.Font.Height = 35;
    Canvas.Font.Color = clRed;
    Canvas.Brush.Style = bsClear;
    Canvas.TextOut(40, 10, "9");
    Canvas.Release();

    const TInk ink = InkOn(Surface, PixelOf(clBlack));
    ASSERT_FALSE(ink.Empty());
    EXPECT_TRUE(ink.OnlyRed) << "red text on black, and no background box";
    EXPECT_GE(ink.Left, 40);
    EXPECT_GE(ink.Top, 10);
    EXPECT_LT(ink.Bottom, 10 + 35);
    EXPECT_LT(ink.Right, 40 + 35);
    // A digit is about three quarters of the em, and the em about 0.86 of a
    // 35-pixel cell: some 22 pixels. Taking 35 as the em would give 25 or more.
    EXPECT_GE(ink.Height(), 20);
    EXPECT_LE(ink.Height(), 23);
    EXPECT_GT(ink.Pixels, 100) << "a solid, readable digit";
}

TEST_F(CanvasTest, CellHeightIncludesTheDescent) {
    Canvas.Font.Height = 35;
    Canvas.Font.Color = clRed;
    Canvas.Brush.Style = bsClear;
    Canvas.TextOut(10, 20, "g");
    const TInk ink = InkOn(Surface, PixelOf(clBlack));
    ASSERT_FALSE(ink.Empty());
    EXPECT_LT(ink.Bottom, 20 + 35) << "the descender ends inside the cell";
    EXPECT_GE(ink.Bottom, 20 + 35 - 4) << "and reaches near its bottom";
}

TEST_F(CanvasTest, SolidBrushFillsTheCellBehindTheText) {
    Canvas.Font.Height = 35;
    Canvas.Font.Color = clRed;
    Canvas.Brush.Style = bsSolid;
    Canvas.Brush.Color = clWhite;
    Canvas.TextOut(40, 10, "9");
    EXPECT_EQ(Surface.Pixel32(40, 10) & 0x00FFFFFF, PixelOf(clWhite)) << "top-left corner of the cell";
    EXPECT_EQ(Surface.Pixel32(40, 44) & 0x00FFFFFF, PixelOf(clWhite)) << "last row of the cell";
    EXPECT_EQ(Surface.Pixel32(40, 45) & 0x00FFFFFF, PixelOf(clBlack)) << "first row below it";
    EXPECT_EQ(Surface.Pixel32(39, 10) & 0x00FFFFFF, PixelOf(clBlack)) << "left of it";
}

TEST_F(CanvasTest, TextOffTheSurfaceIsClipped) {
    Canvas.Font.Height = 35;
    Canvas.Font.Color = clRed;
    Canvas.Brush.Style = bsClear;
    Canvas.TextOut(190, 80, "99");
    Canvas.TextOut(-1000, -1000, "9");
    const TInk ink = InkOn(Surface, PixelOf(clBlack));
    EXPECT_FALSE(ink.Empty());
    EXPECT_GE(ink.Left, 190);
    EXPECT_GE(ink.Top, 80);
}

// A background with a different colour in every pixel, so that any pixel a
// text write gets wrong shows.
void PaintGradient(TDirectDrawSurface& s) {
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) s.Row32(y)[x] = uint32_t((x * 3) << 16 | (y * 5) << 8 | ((x + y) & 0xFF));
}

bool SamePixels(const TDirectDrawSurface& a, const TDirectDrawSurface& b) {
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if ((a.Pixel32(x, y) & 0x00FFFFFF) != (b.Pixel32(x, y) & 0x00FFFFFF)) return false;
    return true;
}

// The game repaints the background and writes the same counter every frame.
// Writing a text again over the same pixels must give exactly what one
// write on a fresh canvas gives, for plain digits and for texts whose marks
// reach beyond the font's box.
TEST(CanvasRepeatTest, TheSameTextWrittenAgainMatchesASingleWrite) {
    struct Case {
        const char* name;
        std::string text;
        TBrushStyle brush;
    } cases[] = {
        {"counter digits, clear brush", "18", bsClear},
        {"negative number, solid brush", "-128", bsSolid},
        {"stacked combining marks", "e\xCC\x81\xCC\x81\xCC\x81", bsClear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto write = [&c](TCanvas& canvas) {
            canvas.Font.Height = 35;
            canvas.Font.Color = clRed;
            canvas.Brush.Style = c.brush;
            canvas.TextOut(60, 20, c.text);
            canvas.Release();
        };
        TDirectDrawSurface once(200, 100, 32);
        PaintGradient(once);
        TTextCanvas fresh;
        fresh.Attach(once);
        write(fresh);

        TDirectDrawSurface frames(200, 100, 32);
        TTextCanvas reused;
        for (int frame = 0; frame < 3; ++frame) {
            PaintGradient(frames);
            reused.Attach(frames);
            write(reused);
            EXPECT_TRUE(SamePixels(frames, once)) << "frame " << frame;
        }
    }
}

// A write that differs from the last one in any way the drawing depends on
// (the pixels under the text, its colour, height, brush, place, text) must
// be drawn anew: the result matches one write on a fresh canvas. The first
// write of each pair leaves its pixels for a replay to reuse.
TEST(CanvasRepeatTest, AChangedWriteIsDrawnAnew) {
    struct TWrite {
        std::string Text = "18";
        int Height = 35;
        TColor Colour = clRed;
        TBrushStyle Brush = bsClear;
        TColor BrushColour = clWhite;
        int X = 60, Y = 20;
        uint32_t Background = 0;  // added to every pixel of the gradient
    };
    struct Case {
        const char* Name;
        TWrite Second;
    };
    const Case cases[] = {
        {"the background under the text changed", {.Background = 0x000101}},
        {"another colour", {.Colour = TColor(0x00FF00)}},
        {"another height", {.Height = 30}},
        {"another brush", {.Brush = bsSolid}},
        {"another brush colour", {.Brush = bsSolid, .BrushColour = TColor(0x00FFFF)}},
        {"one pixel right", {.X = 61}},
        {"one pixel down", {.Y = 21}},
        {"another text", {.Text = "19"}},
        {"a longer text on a solid box", {.Text = "188", .Brush = bsSolid}},
    };
    auto paint = [](TDirectDrawSurface& s, const TWrite& w) {
        PaintGradient(s);
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x) s.Row32(y)[x] += w.Background;
    };
    auto write = [](TCanvas& canvas, const TWrite& w) {
        canvas.Font.Height = w.Height;
        canvas.Font.Color = w.Colour;
        canvas.Brush.Style = w.Brush;
        canvas.Brush.Color = w.BrushColour;
        canvas.TextOut(w.X, w.Y, w.Text);
        canvas.Release();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TDirectDrawSurface once(200, 100, 32);
        paint(once, c.Second);
        TTextCanvas fresh;
        fresh.Attach(once);
        write(fresh, c.Second);

        TDirectDrawSurface frames(200, 100, 32);
        TTextCanvas reused;
        reused.Attach(frames);
        const TWrite first = c.Second.Brush == bsSolid ? TWrite{.Brush = bsSolid} : TWrite{};
        paint(frames, first);
        write(reused, first);
        paint(frames, c.Second);
        write(reused, c.Second);
        EXPECT_TRUE(SamePixels(frames, once));
    }
}

// A cell far off at the end of the coordinate range lies outside the
// surface: nothing is drawn, not even a wrapped-around box.
TEST_F(CanvasTest, SolidTextAtTheEndOfTheRangeLeavesTheSurfaceUntouched) {
    Canvas.Font.Height = 35;
    Canvas.Brush.Style = bsSolid;
    Canvas.Brush.Color = clWhite;
    Canvas.TextOut(INT_MAX - 5, INT_MAX - 5, "99");
    Canvas.TextOut(INT_MIN, INT_MIN, "99");
    Canvas.Release();
    EXPECT_TRUE(InkOn(Surface, PixelOf(clBlack)).Empty());
}

TEST(CanvasResourceTest, TheFaceTravelsInsideTheProgram) {
    QFile face(":/plumora/fonts/DejaVuSans.ttf");
    ASSERT_TRUE(face.exists());
    EXPECT_GT(face.size(), 100000);
}

TEST(DisplayCanvasTest, TheSameCanvasWithItsSettingsAcrossDisplayRestarts) {
    TDXDraw draw;
    auto given = std::make_unique<TTextCanvas>();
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
    EXPECT_EQ(again.Brush.Style, bsClear);
    again.TextOut(10, 10, "1");
    draw.ReleaseCanvas();
    EXPECT_FALSE(InkOn(*draw.Surface(), PixelOf(clBlack)).Empty()) << "drawn on the new surface";
}

TEST(DisplayCanvasTest, NoCanvasWhileTheDisplayIsDownOrNoneWasGiven) {
    TDXDraw draw;
    draw.SetCanvas(std::make_unique<TTextCanvas>());
    EXPECT_THROW(draw.SurfaceCanvas(), EDXDrawError);

    TDXDraw bare;
    bare.StartDisplay();
    EXPECT_THROW(bare.SurfaceCanvas(), std::logic_error);
}

}  // namespace
}  // namespace plumora
