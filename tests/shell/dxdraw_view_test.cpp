// The view's present path: only changed rectangles are copied and enlarged,
// and what it holds must still be the whole frame, enlarged by the whole
// factor of the layout nearest-neighbour.
#include "dxdraw_view.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QRegion>
#include <QWidget>

#include <random>

#include "surface.h"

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

// Where the window's pixels are written directly nobody asks for the
// enlarged copy frame by frame: asked for after many frames of scattered
// changes, it must still be the whole frame enlarged.
TEST(DXDrawViewPresent, TheEnlargedCopyAskedForAfterManyFramesIsWhole) {
    TDXDrawView view;
    view.resize(1300, 900);
    view.SetFitToArea(true);
    TDirectDrawSurface surface(632, 431);
    std::mt19937 rng(23);
    std::uniform_int_distribution<int> x(0, 600), y(0, 400), size(1, 30);
    view.Present(surface, surface.TakeChanges());
    ASSERT_EQ(view.Shown().size(), QSize(1264, 862));  // the copy made once, then left alone
    for (int frame = 0; frame < 60; ++frame) {
        for (int b = 0; b < 6; ++b) {
            const TRect r = Bounds(x(rng), y(rng), size(rng), size(rng));
            surface.MarkDrawn(r);
            for (int row = r.Top; row < r.Bottom; ++row)
                for (int col = r.Left; col < r.Right; ++col) surface.DrawRow32(row)[col] = uint32_t(rng()) & 0xFFFFFFu;
        }
        view.Present(surface, surface.TakeChanges());
    }
    const QImage expected =
        view.Frame().scaled(view.Frame().size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_TRUE(view.Shown() == expected.convertToFormat(view.Shown().format()));
}

// Painted into plain pixels the enlargement goes straight there: it must be
// the frame enlarged, in its place under any offset, with black margins,
// for any rectangle painted (also ones that cut through enlarged pixels).
TEST(DXDrawViewPaint, StraightIntoThePixelsTheEnlargedFrameLandsInItsPlace) {
    QWidget parent;
    parent.resize(1400, 1000);
    TDXDrawView view;
    view.setParent(&parent);
    view.setGeometry(7, 13, 1300, 900);  // twice, centred: the frame at (18, 19)
    view.SetFitToArea(true);
    TDirectDrawSurface surface(632, 431);
    for (int y = 0; y < 431; ++y)
        for (int x = 0; x < 632; ++x) surface.Row32(y)[x] = uint32_t(x * 263 + y * 7919) & 0xFFFFFFu;
    view.Present(surface, surface.TakeChanges());
    ASSERT_EQ(view.FrameDeviceRect(), QRect(18, 19, 1264, 862));

    struct Case {
        const char* name;
        QImage::Format format;
        QRegion region;  // in the view's coordinates
    };
    const Case cases[] = {
        {"whole view, RGB32", QImage::Format_RGB32, QRegion(0, 0, 1300, 900)},
        {"whole view, premultiplied ARGB", QImage::Format_ARGB32_Premultiplied, QRegion(0, 0, 1300, 900)},
        {"odd rectangles through enlarged pixels", QImage::Format_RGB32,
         QRegion(19, 20, 3, 5) + QRegion(101, 333, 77, 41) + QRegion(1270, 870, 30, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage painted(1400, 1000, c.format);
        painted.fill(Qt::magenta);
        // The region's top-left corner lands on the target offset.
        const QPoint shift = QPoint(7, 13) - c.region.boundingRect().topLeft();
        view.render(&painted, QPoint(7, 13), c.region);
        for (const QRect& r : c.region)
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    const QRgb got = painted.pixel(x + shift.x(), y + shift.y());
                    const bool inFrame = x >= 18 && x < 18 + 1264 && y >= 19 && y < 19 + 862;
                    const QRgb want = inFrame ? (0xFF000000u | surface.Pixel32((x - 18) / 2, (y - 19) / 2)) : 0xFF000000u;
                    ASSERT_EQ(got, want) << "at " << x << ", " << y;
                }
        // Nothing outside the painted region.
        EXPECT_EQ(painted.pixel(1399, 0), QColor(Qt::magenta).rgb());
    }
}

// On a screen scaled by 1.5 (run with QT_SCALE_FACTOR=1.5, as CTest's
// FractionalScale entry does) the picture fills the whole game area: sharp
// inside each source pixel, each source pixel about 1.5 device pixels wide.
TEST(FractionalScale, ThePictureFillsTheGameAreaAndStaysSharp) {
    TDXDrawView view;
    view.resize(632, 434);
    if (view.devicePixelRatioF() != 1.5) GTEST_SKIP() << "needs QT_SCALE_FACTOR=1.5";
    TDirectDrawSurface surface(632, 431);
    // Vertical stripes two source pixels wide: red and blue.
    for (int y = 0; y < 431; ++y)
        for (int x = 0; x < 632; ++x) surface.Row32(y)[x] = (x / 2) % 2 ? 0x0000FFu : 0xFF0000u;
    view.Present(surface, surface.TakeChanges());
    EXPECT_EQ(view.FrameDeviceRect(), QRect(0, 0, 948, 647));
    const QImage painted = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(painted.size(), QSize(948, 651));
    // The last device rows of the picture are not black: it reaches the bottom.
    EXPECT_NE(painted.pixel(470, 645) & 0xFFFFFFu, 0u);
    EXPECT_EQ(painted.pixel(470, 649) & 0xFFFFFFu, 0u) << "below the picture: black";
    // Each stripe is three device pixels wide; its middle pixel is pure.
    for (int stripe = 0; stripe < 300; ++stripe) {
        const int middle = stripe * 3 + 1;
        const QRgb want = stripe % 2 ? 0xFF0000FFu : 0xFFFF0000u;
        ASSERT_EQ(painted.pixel(middle, 300), want) << "stripe " << stripe;
    }
}

}  // namespace
}  // namespace plumora
