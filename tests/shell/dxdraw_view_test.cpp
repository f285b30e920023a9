// The view's present path: only changed rectangles are copied and enlarged,
// and what it holds must still be the whole frame, enlarged by the whole
// factor of the layout nearest-neighbour.
#include "shell/dxdraw_view.h"

#include <gtest/gtest.h>

#include <random>

#include "shell/platform/surface.h"

namespace plumora {
namespace {

bool SameAs(const TDirectDrawSurface& s, const QImage& image) {
    if (image.size() != QSize(s.Width(), s.Height())) return false;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFFu) != s.Pixel32(x, y)) return false;
    return true;
}

int WholeFactorOf(const TDXDrawView& view) { return view.Shown().width() / view.Frame().width(); }

TEST(DXDrawViewPresent, ChangedRectanglesKeepTheFrameAndTheEnlargedPictureWhole) {
    struct Case {
        const char* name;
        QSize area;  // the view's size in full screen
        int factor;
    };
    const Case cases[] = {
        {"once", {700, 500}, 1},
        {"twice", {1300, 900}, 2},
        {"three times", {1920, 1300}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDXDrawView view;
        view.resize(c.area);
        view.SetFitToArea(true);
        TDirectDrawSurface surface(632, 431);
        std::mt19937 rng(11);
        std::uniform_int_distribution<int> x(-20, 640), y(-20, 440), size(1, 120);
        for (int frame = 0; frame < 40; ++frame) {
            for (int b = 0; b < 6; ++b) {
                const TRect r = Bounds(x(rng), y(rng), size(rng), size(rng));
                surface.MarkDrawn(r);
                const TRect in = ClippedTo(r, 632, 431);
                for (int row = in.Top; row < in.Bottom; ++row)
                    for (int col = in.Left; col < in.Right; ++col)
                        surface.DrawRow32(row)[col] = uint32_t(rng()) & 0xFFFFFFu;
            }
            view.Present(surface, surface.TakeChanges());
            ASSERT_TRUE(SameAs(surface, view.Frame())) << "frame " << frame;
            ASSERT_EQ(WholeFactorOf(view), c.factor);
            const QImage expected = view.Frame().scaled(view.Frame().size() * c.factor, Qt::IgnoreAspectRatio,
                                                        Qt::FastTransformation);
            ASSERT_TRUE(view.Shown() == expected.convertToFormat(view.Shown().format())) << "frame " << frame;
        }
    }
}

}  // namespace
}  // namespace plumora
