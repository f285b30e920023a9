// The view on a real X server (CTest runs each case on an Xvfb of its own):
// each frame's changes go straight into the view's own window, through
// shared memory where the server has it (one to one from where the back
// surface's presented block lies; enlarged by the server through RENDER
// from a pixmap the same parts are put into, or where it cannot, from the
// putter's own memory, a large part in bands), else in requests; what the
// window shows afterwards is read back from the server and must be the
// frame, pixel for pixel, with black margins. A window laid over the view and taken away again leaves
// the frame whole, also the last presented one while the next is drawn.
#include "dxdraw_view.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/render.h>
#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "frame_layout.h"
#include "surface.h"
#include "x11_frame_presenter.h"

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

// The size the server gives `window`.
QSize ServerSizeOf(WId window) {
    xcb_connection_t* c = Connection();
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, xcb_drawable_t(window)), nullptr), &std::free);
    return geometry ? QSize(geometry->width, geometry->height) : QSize();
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

// Lays a window over `view` (its margins too) and takes it away again; then
// reads the view's window until it shows `want` (the expose is answered
// soon, but how soon is up to the machine) or a few seconds have passed.
QImage CoverAndRead(const QWidget& view, const QImage& want) {
    QWidget cover;
    cover.setAutoFillBackground(true);
    QPalette magenta = cover.palette();
    magenta.setColor(QPalette::Window, Qt::magenta);
    cover.setPalette(magenta);
    cover.setGeometry(view.geometry().adjusted(-10, -10, 10, 10));
    cover.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&cover));
    EXPECT_TRUE(cover.geometry().intersects(view.geometry())) << "the window was put elsewhere";
    cover.hide();
    QImage got;
    QDeadlineTimer deadline(5000);
    do {
        QTest::qWait(20);
        got = WindowPixels(view.winId(), want.size());
    } while (got != want && !deadline.hasExpired());
    return got;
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
    const QImage want = Expected(Surface, View.size(), {0, 0}, 1);
    const QImage got = CoverAndRead(View, want);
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
    EXPECT_FALSE(view.PutsFrames());
    // The pixels that differ by more than a step of the screen's; read until
    // none do (Qt paints at its next chance) or a few seconds have passed.
    auto wrongPixels = [&] {
        std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
            xcb_get_image_reply(
                c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, xcb_window_t(view.winId()), 0, 0, 632, 431, ~0u),
                nullptr),
            &std::free);
        if (!reply) return -1;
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
        return wrong;
    };
    int wrong = -1;
    QDeadlineTimer deadline(5000);
    do {
        QTest::qWait(20);
        wrong = wrongPixels();
    } while (wrong != 0 && !deadline.hasExpired());
    EXPECT_EQ(wrong, 0) << "of 632 x 431 pixels";
}

// Who enlarges the frame: the X server, through RENDER, wherever it has
// the extension (CTest's X11FramePathNoRender entry starts a server
// without it), unless PLUMORA_ENLARGE_ON_CLIENT keeps the client's own
// enlargement. The side-by-side cases below check the pixels of either
// path; this one that the path meant is the one taken.
TEST(X11Enlargement, TheServerEnlargesWhereItHasRenderUnlessTurnedOff) {
    xcb_connection_t* c = Connection();
    ASSERT_NE(c, nullptr) << "run on an X server";
    const xcb_query_extension_reply_t* render = xcb_get_extension_data(c, &xcb_render_id);
    const bool serverHasRender = render && render->present;
    const char* const switchName = "PLUMORA_ENLARGE_ON_CLIENT";
    const char* const was = std::getenv(switchName);
    const std::string kept = was ? was : "";
    struct Case {
        const char* name;
        bool turnedOff;
    };
    const Case cases[] = {{"by default", false}, {"with the client's enlargement asked for", true}};
    QWidget window;
    window.setAttribute(Qt::WA_NativeWindow);
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (k.turnedOff) {
            setenv(switchName, "1", 1);
        } else {
            unsetenv(switchName);
        }
        std::unique_ptr<TX11FramePresenter> presenter = TX11FramePresenter::ForApplication();
        ASSERT_NE(presenter, nullptr);
        ASSERT_TRUE(presenter->TakesWindow(window.winId()));
        EXPECT_EQ(presenter->EnlargesOnServer(), serverHasRender && !k.turnedOff)
            << (serverHasRender ? "the server has RENDER" : "the server has no RENDER");
    }
    if (was) {
        setenv(switchName, kept.c_str(), 1);
    } else {
        unsetenv(switchName);
    }
}

// The frame path side by side with the plain one. The same frames, drawn as
// the game draws them (a backdrop laid again, sprites over it, now and then
// a whole new picture), go to the view from a flipping surface that tracks
// its changes (the game's path: only the changed rectangles, from the
// presented block where it lies) and from a plain one (every frame whole,
// from the view's own copy). After every frame the window, read back from
// the server, must be the plain reference: the whole surface enlarged by the
// whole factor nearest-neighbour at its place, black around it, and where
// the screen scale is fractional, smoothed the rest of the way as the
// toolkit's paint path smooths it.
namespace side_by_side {

// What the window must show for the picture `frame`: see above.
QImage PlainPicture(const QImage& frame, QSize view, const QRect& target) {
    const int factor = WholeFactor(frame.size(), target);
    QImage placed = frame.scaled(frame.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (target.size() != placed.size()) {
        QImage smoothed(target.size(), QImage::Format_RGB32);
        QPainter painter(&smoothed);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QRect(QPoint(0, 0), target.size()), placed);
        painter.end();
        placed = smoothed;
    }
    QImage want(view, QImage::Format_RGB32);
    want.fill(Qt::black);
    QPainter(&want).drawImage(target.topLeft(), placed);
    for (int y = 0; y < want.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(want.scanLine(y));
        for (int x = 0; x < want.width(); ++x) row[x] &= 0xFFFFFFu;
    }
    return want;
}

// The surface's picture as an image of its own.
QImage PictureOf(const TDirectDrawSurface& s) {
    QImage image(s.Width(), s.Height(), QImage::Format_RGB32);
    for (int y = 0; y < s.Height(); ++y)
        std::memcpy(image.scanLine(y), s.Row32(y), size_t(s.Width()) * 4);
    return image;
}

// Draws frames as the game does: mostly the backdrop laid again and
// sprites over it; every seventh frame a whole new picture; now and then
// sprites without a backdrop.
class TGameLikeFrames {
public:
    explicit TGameLikeFrames(unsigned seed) : Rng_(seed) {
        for (int y = 0; y < 431; ++y)
            for (int x = 0; x < 632; ++x) Backdrop_.Row32(y)[x] = uint32_t(x * 263 + y * 7919) & 0xFFFFFFu;
    }

    void Draw(TDirectDrawSurface& surface, int frame) {
        if (frame % 7 == 6) {
            for (int y = 0; y < surface.Height(); ++y)
                for (int x = 0; x < surface.Width(); ++x) surface.Row32(y)[x] = uint32_t(Rng_()) & 0xFFFFFFu;
            return;
        }
        if (frame % 5 != 4) surface.DrawBackdrop(Backdrop_, Backdrop_.ClientRect());
        std::uniform_int_distribution<int> x(-30, 640), y(-30, 440), size(1, 90), count(1, 8);
        for (int sprites = count(Rng_); sprites > 0; --sprites) {
            const TRect r = Bounds(x(Rng_), y(Rng_), size(Rng_), size(Rng_));
            surface.MarkDrawn(r);
            const TRect in = ClippedTo(r, surface.Width(), surface.Height());
            const uint32_t colour = uint32_t(Rng_()) & 0xFFFFFFu;
            for (int row = in.Top; row < in.Bottom; ++row)
                for (int col = in.Left; col < in.Right; ++col)
                    surface.DrawRow32(row)[col] = (col + row) % 3 ? colour : ~colour & 0xFFFFFFu;
        }
    }

private:
    std::mt19937 Rng_;
    TDirectDrawSurface Backdrop_{632, 431};
};

struct TLayoutCase {
    const char* name;
    QSize view;   // logical pixels
    bool fullScreen;
    QRect target;  // where the frame must land, device pixels
    int frames;
};

// The two paths to the view: the game's back surface, and the plain one.
enum class TSurfaceKind { Flipping, Plain };

class X11FramePath : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run on an X server"; }

    static bool ScreenHolds(QSize view) {
        const QSize screen = QGuiApplication::primaryScreen()->size();
        return screen.width() >= view.width() + 20 && screen.height() >= view.height() + 60;
    }

    static QSize DeviceSizeOf(const QWidget& w) {
        const qreal ratio = w.devicePixelRatioF();
        return QSize(int(std::lround(w.width() * ratio)), int(std::lround(w.height() * ratio)));
    }

    // Plays the case's frames through a view of its own from a surface of
    // `kind`, checking the window after each against the plain reference.
    void Play(const TLayoutCase& c, TSurfaceKind kind) {
        SCOPED_TRACE(kind == TSurfaceKind::Flipping ? "flipping surface" : "plain surface");
        TDXDrawView view;
        view.SetFitToArea(c.fullScreen);
        view.resize(c.view);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        QTest::qWait(50);  // the first paints
        ASSERT_TRUE(view.PutsFrames());
        TDirectDrawSurface surface(632, 431);
        if (kind == TSurfaceKind::Flipping) {
            surface.SetFlipping(true);
        } else {
            surface.SetTrackChanges(false);
        }
        TGameLikeFrames frames(17);
        for (int frame = 0; frame < c.frames; ++frame) {
            frames.Draw(surface, frame);
            view.Present(surface, surface.TakeChanges());
            QCoreApplication::processEvents();
            ASSERT_EQ(view.FrameDeviceRect(), c.target);
            const QSize device = DeviceSizeOf(view);
            const QImage got = WindowPixels(view.winId(), device);
            const QImage want = PlainPicture(PictureOf(surface), device, c.target);
            ASSERT_TRUE(got == want) << "frame " << frame << ": first difference " << FirstDifference(got, want);
        }
    }

    void PlayBoth(const TLayoutCase& c) {
        SCOPED_TRACE(c.name);
        Play(c, TSurfaceKind::Flipping);
        if (HasFatalFailure()) return;
        Play(c, TSurfaceKind::Plain);
    }

    // Every case, on a screen that holds the largest view (else skipped).
    template <size_t N>
    void PlayAll(const TLayoutCase (&cases)[N]) {
        for (const TLayoutCase& c : cases)
            if (!ScreenHolds(c.view)) GTEST_SKIP() << "needs a screen larger than " << c.view.width() << " x " << c.view.height();
        for (const TLayoutCase& c : cases) {
            PlayBoth(c);
            if (HasFatalFailure()) return;
        }
    }
};

// On a screen of ratio 1: a window, and full screen at factors 1 to 4. A
// whole frame at factor 4 (17.4 MB) goes out in many bands of shared memory.
TEST_F(X11FramePath, EveryFrameIsThePlainPathsAtFactorsOneToFour) {
    if (QGuiApplication::primaryScreen()->devicePixelRatio() != 1.0) GTEST_SKIP() << "a screen of ratio 1";
    const TLayoutCase cases[] = {
        {"window", {632, 434}, false, {0, 0, 632, 431}, 30},
        {"full screen, once", {700, 500}, true, {34, 34, 632, 431}, 20},
        {"full screen, twice", {1300, 900}, true, {18, 19, 1264, 862}, 15},
        {"full screen, three times", {1920, 1300}, true, {12, 3, 1896, 1293}, 10},
        {"full screen, four times", {2600, 1800}, true, {36, 38, 2528, 1724}, 8},
    };
    PlayAll(cases);
}

// One full-screen view whose size goes through factors 2, 3, 4 and back
// to 2 (a screen changing its mode): the enlargement follows the factor at
// each size, and every frame is the plain path's.
TEST_F(X11FramePath, AViewResizedThroughTheFactorsFollowsEach) {
    if (QGuiApplication::primaryScreen()->devicePixelRatio() != 1.0) GTEST_SKIP() << "a screen of ratio 1";
    struct Size {
        QSize view;
        QRect target;
    };
    const Size sizes[] = {
        {{1300, 900}, {18, 19, 1264, 862}},
        {{1920, 1300}, {12, 3, 1896, 1293}},
        {{2600, 1800}, {36, 38, 2528, 1724}},
        {{1300, 900}, {18, 19, 1264, 862}},
    };
    for (const Size& size : sizes)
        if (!ScreenHolds(size.view))
            GTEST_SKIP() << "needs a screen larger than " << size.view.width() << " x " << size.view.height();
    TDXDrawView view;
    view.SetFitToArea(true);
    view.resize(sizes[0].view);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QTest::qWait(50);
    ASSERT_TRUE(view.PutsFrames());
    TDirectDrawSurface surface(632, 431);
    surface.SetFlipping(true);
    TGameLikeFrames frames(23);
    int frame = 0;
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.view.width()) + " x " + std::to_string(size.view.height()));
        // The window manager gives the window its new size when it gets to it.
        view.resize(size.view);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return ServerSizeOf(view.winId()) == size.view && view.size() == size.view; }, 10000))
            << "the window did not get its new size";
        QTest::qWait(50);  // the paints of the new size
        for (int n = 0; n < 4; ++n, ++frame) {
            frames.Draw(surface, frame);
            view.Present(surface, surface.TakeChanges());
            QCoreApplication::processEvents();
            ASSERT_EQ(view.FrameDeviceRect(), size.target);
            const QImage got = WindowPixels(view.winId(), size.view);
            const QImage want = PlainPicture(PictureOf(surface), size.view, size.target);
            ASSERT_TRUE(got == want) << "frame " << frame << ": first difference " << FirstDifference(got, want);
        }
    }
}

// On a screen scaled by 1.5 (CTest's entry sets QT_SCALE_FACTOR=1.5): in a
// window the frame fills 948 x 647 device pixels, smoothed from the frame;
// in full screen it is enlarged three times, pixel by pixel.
TEST_F(X11FramePath, OnAScreenScaledByOneAndAHalfEveryFrameIsThePlainPaths) {
    if (QGuiApplication::primaryScreen()->devicePixelRatio() != 1.5) GTEST_SKIP() << "needs QT_SCALE_FACTOR=1.5";
    const TLayoutCase cases[] = {
        {"window, smoothed", {632, 434}, false, {0, 0, 948, 647}, 20},
        {"full screen, three times", {1300, 900}, true, {27, 28, 1896, 1293}, 8},
    };
    PlayAll(cases);
}

// A message box opened in the middle of a frame (the game's milestones)
// leaves the next frame half drawn on the back surface while the window is
// exposed again and again: the window shows the last presented frame, from
// its block, which the drawing does not touch. Once the surface is gone
// (the display stops), the view's own copy is shown.
TEST_F(X11FramePath, AnExposedWindowShowsThePresentedFrameNotTheOneBeingDrawn) {
    if (QGuiApplication::primaryScreen()->devicePixelRatio() != 1.0) GTEST_SKIP() << "a screen of ratio 1";
    TDXDrawView view;
    view.resize(632, 434);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QTest::qWait(50);
    ASSERT_TRUE(view.PutsFrames());
    auto surface = std::make_unique<TDirectDrawSurface>(632, 431);
    surface->SetFlipping(true);
    TGameLikeFrames frames(3);
    for (int frame = 0; frame < 3; ++frame) {
        frames.Draw(*surface, frame);
        view.Present(*surface, surface->TakeChanges());
    }
    const QRect target(0, 0, 632, 431);
    const QImage presented = PlainPicture(PictureOf(*surface), view.size(), target);
    struct Step {
        const char* name;
        void (*meanwhile)(TDirectDrawSurface&, TGameLikeFrames&);
    };
    const Step steps[] = {
        {"the backdrop laid again and sprites drawn, not presented",
         [](TDirectDrawSurface& s, TGameLikeFrames& f) { f.Draw(s, 3); }},
        {"and a whole new picture over them", [](TDirectDrawSurface& s, TGameLikeFrames& f) { f.Draw(s, 6); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.meanwhile(*surface, frames);
        const QImage got = CoverAndRead(view, presented);
        ASSERT_TRUE(got == presented) << "first difference " << FirstDifference(got, presented);
    }
    // The display stops: the view keeps its own copy of the presented frame.
    view.KeepOwnCopy();
    surface.reset();
    const QImage got = CoverAndRead(view, presented);
    EXPECT_TRUE(got == presented) << "after the surface went: first difference " << FirstDifference(got, presented);
}

}  // namespace side_by_side

}  // namespace
}  // namespace plumora
