// Where the main window goes under a window manager that draws a frame
// with a title bar (CTest runs this under openbox on Xvfb): on a screen just
// large enough for it, the frame the window manager first puts around it is
// inside the screen; on a screen that shrinks so that only the frame would
// hang out, the window is moved inside. The frame counts, not only the
// window's client area.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

#include <string>

#include "event_loop.h"
#include "form_fixture.h"
#include "x11_screen_size.h"

namespace plumora {
namespace {

using test::FormTest;
using test::RunEventsFor;
using test::RunEventsUntil;
using test::SetScreenSize;

std::string Text(const QRect& r) {
    return std::to_string(r.x()) + ", " + std::to_string(r.y()) + " " + std::to_string(r.width()) + " x " +
           std::to_string(r.height());
}

QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

class X11Placement : public FormTest {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run on an X server";
        FormTest::SetUp();
    }
    // Shown, framed by the window manager, and at rest.
    void ShowFramed() {
        ShowActive();
        ASSERT_TRUE(RunEventsUntil([this] { return Form->frameGeometry() != Form->geometry(); }, 5000))
            << "the window manager put no frame around the window";
        ASSERT_TRUE(Settled());
    }
    // The frame stays where it is for a moment; true when it did within 5 s.
    bool Settled() {
        QRect last = Form->frameGeometry();
        return RunEventsUntil(
            [&] {
                RunEventsFor(150);
                const QRect now = Form->frameGeometry();
                const bool still = now == last;
                last = now;
                return still;
            },
            5000);
    }
    // The frame inside the available area, within a few seconds.
    bool FitsSoon() {
        return RunEventsUntil([this] { return Area().contains(Form->frameGeometry()); }, 5000);
    }
};

// The screen is 640 x 480 (CTest's entry starts one of that size): the
// window's client area, centred, would leave the title bar above the
// screen's top edge.
using X11SmallScreen = X11Placement;

TEST_F(X11SmallScreen, TheFirstFrameIsPutInsideAScreenJustLargeEnough) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(640, 480)) << "run on a 640 x 480 screen";
    ShowFramed();
    EXPECT_TRUE(FitsSoon()) << "frame at " << Text(Form->frameGeometry()) << " on an area of " << Text(Area());
    EXPECT_GE(Form->frameGeometry().top(), Area().top()) << "the title bar is off the screen";
}

class X11ScreenShrinksUnderTheFrame : public X11Placement {
protected:
    void SetUp() override {
        X11Placement::SetUp();
        Original_ = QGuiApplication::primaryScreen()->geometry().size();
        ASSERT_GE(Original_.width(), 1000) << "run on a large screen";
    }
    void TearDown() override {
        FormTest::TearDown();
        if (!Original_.isValid()) return;
        SetScreenSize(Original_.width(), Original_.height());
        RunEventsUntil([this] { return QGuiApplication::primaryScreen()->geometry().size() == Original_; }, 5000);
    }
    QSize Original_;
};

// The frame is put so that on an 800 x 600 screen its client area would
// still fit where it is, but not its bottom edge, or not its right edge:
// the window is moved inside all the same.
TEST_F(X11ScreenShrinksUnderTheFrame, AWindowOfWhichOnlyTheFrameWouldHangOutIsMovedInside) {
    ShowFramed();
    const QRect frame = Form->frameGeometry();
    const QSize extents = frame.size() - Form->geometry().size();
    ASSERT_GT(extents.height(), 0);
    ASSERT_GT(extents.width(), 0);
    const struct {
        const char* Why;
        QPoint Corner;  // for the frame, before the screen shrinks
    } cases[] = {
        {"the bottom edge", QPoint(60, 600 - frame.height() + 2)},
        {"the right edge", QPoint(800 - frame.width() + 1, 40)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        ASSERT_TRUE(SetScreenSize(Original_.width(), Original_.height()));
        ASSERT_TRUE(RunEventsUntil([this] { return QGuiApplication::primaryScreen()->geometry().size() == Original_; }, 5000));
        Form->move(c.Corner);
        ASSERT_TRUE(RunEventsUntil([&] { return Form->frameGeometry().topLeft() == c.Corner; }, 5000))
            << "frame at " << Text(Form->frameGeometry());
        ASSERT_TRUE(Settled());
        // Inside 800 x 600 the client area would fit; the frame does not.
        ASSERT_TRUE(QRect(0, 0, 800, 600).contains(QRect(Form->frameGeometry().topLeft(), Form->geometry().size())));
        ASSERT_FALSE(QRect(0, 0, 800, 600).contains(Form->frameGeometry()));
        ASSERT_TRUE(SetScreenSize(800, 600)) << "xrandr could not change the screen";
        ASSERT_TRUE(RunEventsUntil([] { return QGuiApplication::primaryScreen()->geometry().width() == 800; }, 5000));
        EXPECT_TRUE(FitsSoon()) << "frame at " << Text(Form->frameGeometry()) << " on an area of " << Text(Area());
    }
}

}  // namespace
}  // namespace plumora
