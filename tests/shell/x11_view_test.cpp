// The view on a real X server (CTest runs this under xvfb-run): each frame's
// changes go straight into the view's own window, small parts in requests,
// large ones through shared memory, and what the window shows afterwards is
// read back from the server and must be the frame, pixel for pixel, with
// black margins. A window laid over the view and taken away again leaves
// the frame whole.
#include "dxdraw_view.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>

#include "surface.h"

namespace plumora {
namespace {

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// What the server shows in `window`, as 0x00RRGGBB words.
QImage WindowPixels(WId window, QSize size) {
    xcb_connection_t* c = Connection();
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, xcb_window_t(window), 0, 0,
                                          uint16_t(size.width()), uint16_t(size.height()), ~0u),
                            nullptr),
        &std::free);
    if (!reply) return {};
    const QImage wrapped(xcb_get_image_data(reply.get()), size.width(), size.height(), size.width() * 4,
                         QImage::Format_RGB32);
    QImage pixels = wrapped.copy();
    for (int y = 0; y < pixels.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(pixels.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x) row[x] &= 0xFFFFFFu;
    }
    return pixels;
}

// The view's window as it should look: the frame enlarged by `factor` at
// `at`, black elsewhere.
QImage Expected(const TDirectDrawSurface& s, QSize view, QPoint at, int factor) {
    QImage want(view, QImage::Format_RGB32);
    for (int y = 0; y < view.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(want.scanLine(y));
        for (int x = 0; x < view.width(); ++x) {
            const int fx = (x - at.x()) / factor, fy = (y - at.y()) / factor;
            const bool inside = x >= at.x() && y >= at.y() && fx < s.Width() && fy < s.Height();
            row[x] = inside ? s.Pixel32(fx, fy) : 0u;
        }
    }
    return want;
}

// The first pixel where two pictures differ, for the failure message.
std::string FirstDifference(const QImage& got, const QImage& want) {
    if (got.size() != want.size()) return "size differs";
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if (got.pixel(x, y) != want.pixel(x, y))
                return "at " + std::to_string(x) + ", " + std::to_string(y) + ": " +
                       std::to_string(got.pixel(x, y) & 0xFFFFFFu) + " instead of " +
                       std::to_string(want.pixel(x, y) & 0xFFFFFFu);
    return "none";
}

void Scribble(TDirectDrawSurface& surface, std::mt19937& rng, int blots) {
    std::uniform_int_distribution<int> x(-20, 640), y(-20, 440), size(1, 120);
    for (int b = 0; b < blots; ++b) {
        const TRect r = Bounds(x(rng), y(rng), size(rng), size(rng));
        surface.MarkDrawn(r);
        const TRect in = ClippedTo(r, surface.Width(), surface.Height());
        for (int row = in.Top; row < in.Bottom; ++row)
            for (int col = in.Left; col < in.Right; ++col) surface.DrawRow32(row)[col] = uint32_t(rng()) & 0xFFFFFFu;
    }
}

class X11View : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run on an X server";
        for (int y = 0; y < 431; ++y)
            for (int x = 0; x < 632; ++x) Surface.Row32(y)[x] = uint32_t(x * 263 + y * 7919) & 0xFFFFFFu;
    }

    void Show(QSize size) {
        View.resize(size);
        View.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&View));
        QTest::qWait(50);  // the first paints
    }

    // The view's window in device pixels.
    QSize DeviceSize() const {
        const qreal ratio = View.devicePixelRatioF();
        return QSize(int(std::lround(View.width() * ratio)), int(std::lround(View.height() * ratio)));
    }

    // Presents the surface's changes and checks the window against it.
    void PresentAndCompare(QPoint at, int factor, const char* what) {
        View.Present(Surface, Surface.TakeChanges());
        QCoreApplication::processEvents();
        const QImage got = WindowPixels(View.winId(), DeviceSize());
        const QImage want = Expected(Surface, DeviceSize(), at, factor);
        ASSERT_TRUE(got == want) << what << ": first difference " << FirstDifference(got, want);
    }

    // Frames of scattered changes, each checked in the window.
    void PresentRandomFrames(unsigned seed, int frames, QPoint at, int factor) {
        std::mt19937 rng(seed);
        for (int frame = 0; frame < frames; ++frame) {
            Scribble(Surface, rng, 6);
            PresentAndCompare(at, factor, ("frame " + std::to_string(frame)).c_str());
        }
    }

    // A whole new picture of random pixels: the change is the whole frame.
    void RepaintWhole(std::mt19937& rng) {
        for (int y = 0; y < Surface.Height(); ++y)
            for (int x = 0; x < Surface.Width(); ++x) Surface.Row32(y)[x] = uint32_t(rng()) & 0xFFFFFFu;
        Surface.MarkAllChanged();
    }

    TDirectDrawSurface Surface{632, 431};
    TDXDrawView View;
};

TEST_F(X11View, EveryFrameReachesTheWindowExactly) {
    Show(QSize(632, 434));
    if (View.devicePixelRatioF() != 1.0) GTEST_SKIP() << "a screen of ratio 1";
    ASSERT_TRUE(View.PutsFrames());
    PresentAndCompare({0, 0}, 1, "first frame");
    PresentRandomFrames(5, 60, {0, 0}, 1);
}

// On a screen of device pixel ratio 2 (CTest's X11ViewRatio2 entry sets
// QT_SCALE_FACTOR=2) the window's frame is the picture doubled.
TEST_F(X11View, OnAScreenOfRatioTwoTheWindowShowsThePictureDoubled) {
    Show(QSize(632, 434));
    if (View.devicePixelRatioF() != 2.0) GTEST_SKIP() << "needs QT_SCALE_FACTOR=2";
    ASSERT_TRUE(View.PutsFrames());
    PresentAndCompare({0, 0}, 2, "first frame");
    PresentRandomFrames(3, 10, {0, 0}, 2);
}

// Twice enlarged and centred: the whole frame (4 MB) goes through shared
// memory, the changes through requests; a whole change after small ones and
// small ones after it reuse the shared block only once the server has read it.
TEST_F(X11View, FullScreenEnlargedWholeAndInParts) {
    View.SetFitToArea(true);
    Show(QSize(1300, 900));
    if (View.devicePixelRatioF() != 1.0) GTEST_SKIP() << "a screen of ratio 1";
    ASSERT_TRUE(View.PutsFrames());
    const QPoint at(18, 19);
    PresentAndCompare(at, 2, "first frame");
    std::mt19937 rng(9);
    for (int frame = 0; frame < 12; ++frame) {
        if (frame % 4 == 3) {
            RepaintWhole(rng);
        } else {
            Scribble(Surface, rng, 8);
        }
        PresentAndCompare(at, 2, ("frame " + std::to_string(frame)).c_str());
    }
}

// Four times enlarged, a whole frame (17.4 MB) is larger than the largest
// request an X server takes (16 MB). Where the server offers no shared
// memory (CTest's X11ViewNoSharedMemory entry starts one without it, as a
// remote display is) it goes in several requests, each with its own rows.
TEST_F(X11View, AWholeFrameLargerThanTheLargestRequestArrivesWhole) {
    const QSize view(2600, 1800);
    if (QGuiApplication::primaryScreen()->size().width() < view.width() ||
        QGuiApplication::primaryScreen()->size().height() < view.height())
        GTEST_SKIP() << "needs a screen of 2600 x 1800";
    View.SetFitToArea(true);
    Show(view);
    if (View.devicePixelRatioF() != 1.0) GTEST_SKIP() << "a screen of ratio 1";
    ASSERT_TRUE(View.PutsFrames());
    const QPoint at(36, 38);
    PresentAndCompare(at, 4, "first frame");
    std::mt19937 rng(4);
    Scribble(Surface, rng, 8);
    PresentAndCompare(at, 4, "changes");
    RepaintWhole(rng);
    PresentAndCompare(at, 4, "a whole new frame");
}

TEST_F(X11View, AWindowLaidOverTheViewAndTakenAwayLeavesTheFrame) {
    Show(QSize(632, 434));
    if (View.devicePixelRatioF() != 1.0) GTEST_SKIP() << "a screen of ratio 1";
    PresentAndCompare({0, 0}, 1, "before");
    QWidget cover;
    cover.setAutoFillBackground(true);
    QPalette magenta = cover.palette();
    magenta.setColor(QPalette::Window, Qt::magenta);
    cover.setPalette(magenta);
    cover.setGeometry(View.geometry().adjusted(-10, -10, 10, 10));  // margins too
    cover.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
    QTest::qWait(50);
    cover.hide();
    QTest::qWait(100);  // the view's window is exposed and put again
    const QImage got = WindowPixels(View.winId(), View.size());
    const QImage want = Expected(Surface, View.size(), {0, 0}, 1);
    EXPECT_TRUE(got == want) << "first difference " << FirstDifference(got, want);
}

// On a screen of 16-bit pixels (CTest's X11ViewOtherPixels entry starts one)
// the view's window takes other pixels than the putter writes: Qt paints the
// frames instead, and they still arrive, to the precision of the screen.
TEST(X11ViewOtherPixels, QtPaintsWhereTheWindowTakesOtherPixels) {
    xcb_connection_t* c = Connection();
    ASSERT_NE(c, nullptr) << "run on an X server";
    ASSERT_EQ(xcb_setup_roots_iterator(xcb_get_setup(c)).data->root_depth, 16) << "run on a 16-bit screen";
    TDirectDrawSurface surface(632, 431);
    for (int y = 0; y < 431; ++y)
        for (int x = 0; x < 632; ++x) surface.Row32(y)[x] = uint32_t(x * 263 + y * 7919) & 0xFFFFFFu;
    TDXDrawView view;
    view.resize(632, 434);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.Present(surface, surface.TakeChanges());
    QTest::qWait(100);
    EXPECT_FALSE(view.PutsFrames());
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
        xcb_get_image_reply(c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, xcb_window_t(view.winId()), 0, 0, 632, 431, ~0u),
                            nullptr),
        &std::free);
    ASSERT_NE(reply, nullptr);
    const auto* pixels = reinterpret_cast<const uint16_t*>(xcb_get_image_data(reply.get()));
    int wrong = 0;
    for (int y = 0; y < 431; ++y)
        for (int x = 0; x < 632; ++x) {
            const uint32_t want = surface.Pixel32(x, y);
            const uint16_t got = pixels[size_t(y) * 632 + size_t(x)];
            // 5, 6 and 5 bits of red, green and blue; one step either way.
            const int dr = int(got >> 11) - int(want >> 19), dg = int((got >> 5) & 63) - int((want >> 10) & 63),
                      db = int(got & 31) - int((want >> 3) & 31);
            if (std::abs(dr) > 1 || std::abs(dg) > 1 || std::abs(db) > 1) ++wrong;
        }
    EXPECT_EQ(wrong, 0) << "of 632 x 431 pixels";
}

}  // namespace
}  // namespace plumora
