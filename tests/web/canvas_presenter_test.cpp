// The canvas presenter: the changed rectangles of each frame reach the
// canvas as RGBA, and the canvas's picture follows the surface.
#include "canvas_presenter.h"

#include <gtest/gtest.h>

#include <vector>

#include "display.h"
#include "surface_changes.h"

namespace plumora {
namespace {

TEST(CanvasPresenterTest, PixelsBecomeOpaqueRgbaBytes) {
    // 0x00RRGGBB in, the canvas's R, G, B, A bytes out (read as one
    // little-endian word).
    const struct {
        uint32_t Pixel;
        uint8_t R, G, B;
    } cases[] = {{0x000000, 0, 0, 0}, {0xFF0000, 255, 0, 0}, {0x00FF00, 0, 255, 0},
                 {0x0000FF, 0, 0, 255}, {0x123456, 0x12, 0x34, 0x56}, {0xFF123456, 0x12, 0x34, 0x56}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Pixel);
        const uint32_t word = RgbaOfPixel(c.Pixel);
        const uint8_t bytes[4] = {uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16), uint8_t(word >> 24)};
        EXPECT_EQ(bytes[0], c.R);
        EXPECT_EQ(bytes[1], c.G);
        EXPECT_EQ(bytes[2], c.B);
        EXPECT_EQ(bytes[3], 255);
    }
}

// A display whose frames go to a presenter; the puts are recorded.
class CanvasPresenterFixture : public ::testing::Test {
protected:
    CanvasPresenterFixture()
        : Presenter([this](const uint8_t*, int width, int height, const TRect& dirty) {
              EXPECT_EQ(width, 632);
              EXPECT_EQ(height, 431);
              Puts.push_back(dirty);
          }) {
        Draw.OnPresent = [this](const TDirectDrawSurface& s, const TSurfaceChanges& c) { Presenter.Present(s, c); };
        Draw.StartDisplay();
    }

    TDirectDrawSurface& Surface() { return *Draw.Surface(); }
    void Paint(const TRect& wanted, uint32_t pixel) {
        const TRect r = ClippedTo(wanted, 632, 431);
        Surface().MarkDrawn(r);
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) Surface().DrawRow32(y)[x] = pixel;
    }
    // Whether the canvas's picture is the surface's, pixel for pixel.
    bool CanvasShowsSurface() {
        const std::vector<uint32_t>& picture = Presenter.Picture();
        if (picture.size() != size_t(632 * 431)) return false;
        for (int y = 0; y < 431; ++y)
            for (int x = 0; x < 632; ++x)
                if (picture[size_t(y) * 632 + size_t(x)] != RgbaOfPixel(Surface().Pixel32(x, y))) return false;
        return true;
    }

    TDXDraw Draw;
    TCanvasPresenter Presenter;
    std::vector<TRect> Puts;
};

TEST_F(CanvasPresenterFixture, FirstFrameWholeThenOnlyWhatChanged) {
    Draw.PresentFrame();
    ASSERT_EQ(Puts, std::vector<TRect>{Bounds(0, 0, 632, 431)});
    Puts.clear();
    Paint(Bounds(10, 20, 30, 40), 0x336699);
    Paint(Bounds(500, 300, 20, 10), 0xCC0000);
    Draw.PresentFrame();
    EXPECT_EQ(Puts, (std::vector<TRect>{Bounds(10, 20, 30, 40), Bounds(500, 300, 20, 10)}));
    EXPECT_TRUE(CanvasShowsSurface());
    // Nothing changed: nothing put.
    Puts.clear();
    Draw.PresentFrame();
    EXPECT_TRUE(Puts.empty());
}

TEST_F(CanvasPresenterFixture, PictureFollowsTheSurfaceOverManyFrames) {
    // Moving squares over a backdrop of stripes, as sprites over a stage:
    // the flipping surface's blocks and the changed rectangles together
    // must leave the canvas with every frame exactly.
    Surface().Fill(0x204060);
    Draw.PresentFrame();
    for (int frame = 0; frame < 40; ++frame) {
        SCOPED_TRACE(frame);
        Paint(Bounds(frame * 7 % 600, frame * 5 % 400, 24, 24), 0x010101u * uint32_t(frame));
        Paint(Bounds(600 - frame * 3, 100, 40, 3), 0xFFFFFF);
        Draw.PresentFrame();
        ASSERT_TRUE(CanvasShowsSurface());
    }
}

TEST_F(CanvasPresenterFixture, WholeFrameAfterBeingAskedOrANewDisplay) {
    Draw.PresentFrame();
    Paint(Bounds(1, 1, 2, 2), 0x00FF00);
    Presenter.SetWholeNext();
    Puts.clear();
    Draw.PresentFrame();
    EXPECT_EQ(Puts, std::vector<TRect>{Bounds(0, 0, 632, 431)});
    // A restarted display has a new surface: its first frame goes whole.
    Draw.StartDisplay();
    Puts.clear();
    Draw.PresentFrame();
    EXPECT_EQ(Puts, std::vector<TRect>{Bounds(0, 0, 632, 431)});
    EXPECT_TRUE(CanvasShowsSurface());
}

}  // namespace
}  // namespace plumora
