// The window loses the keyboard in the middle of a held key: the key was
// released elsewhere, so from then on it no longer counts. And the frame
// timer, on its real clock, holds the game while the application is not the
// active one.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>

#include <functional>
#include <memory>
#include <ostream>

#include "bird.h"
#include "game_window.h"

namespace plumora::test {
namespace {

struct TFocusLoss {
    const char* Name;
    std::function<std::unique_ptr<QEvent>()> Make;
};

// Test names and failure messages show the case by its name.
void PrintTo(const TFocusLoss& c, std::ostream* os) { *os << c.Name; }


class FocusLostWhileKeyHeld : public GameWindowTest, public ::testing::WithParamInterface<TFocusLoss> {};

TEST_P(FocusLostWhileKeyHeld, TheKeyNoLongerCounts) {
    Set("Bird.X", 300);
    Set("Bird.Y", 200);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QCoreApplication::sendEvent(&Form(), &press);
    Tick();
    ASSERT_EQ(GameState.Bird->X, 297) << "the held key did not move the bird";
    Tick();
    ASSERT_EQ(GameState.Bird->X, 294);

    const std::unique_ptr<QEvent> loss = GetParam().Make();
    QCoreApplication::sendEvent(&Form(), loss.get());
    for (int i = 1; i <= 3; ++i) {
        Tick();
        EXPECT_EQ(Form().DXInput1().InputStates(), 0u) << "tick " << i << " after the focus went";
        EXPECT_EQ(GameState.Bird->X, 294) << "tick " << i << " after the focus went";
    }

    // The release that comes late changes nothing; a new press counts again.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
    QCoreApplication::sendEvent(&Form(), &release);
    Tick();
    EXPECT_EQ(GameState.Bird->X, 294);
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QCoreApplication::sendEvent(&Form(), &again);
    Tick();
    EXPECT_EQ(GameState.Bird->X, 291);
}

INSTANTIATE_TEST_SUITE_P(
    Losses, FocusLostWhileKeyHeld,
    ::testing::Values(
        TFocusLoss{"FocusOut", [] { return std::make_unique<QFocusEvent>(QEvent::FocusOut, Qt::ActiveWindowFocusReason); }},
        TFocusLoss{"WindowDeactivated", [] { return std::make_unique<QEvent>(QEvent::ActivationChange); }}),
    [](const ::testing::TestParamInfo<TFocusLoss>& info) { return info.param.Name; });

// Runs the event loop for about this long.
void RunEventsFor(int ms) {
    QElapsedTimer since;
    since.start();
    while (since.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Runs the event loop until `done` holds, for up to `ms`; whether it held.
bool RunEventsUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer since;
    since.start();
    while (!done() && since.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

using InactiveApplication = GameWindowTest;

TEST_F(InactiveApplication, TheFrameTimerHoldsTheGameUntilTheWindowIsActive) {
    // Each test runs in a process of its own, where no window was shown yet:
    // the application starts inactive.
    if (QGuiApplication::applicationState() == Qt::ApplicationActive)
        GTEST_SKIP() << "an earlier test in this process activated the application";
    TDXTimer& timer = Form().DXTimer1();
    int ticks = 0;
    timer.OnTimer = [&ticks, frame = timer.OnTimer](int lag) {
        ++ticks;
        frame(lag);
    };
    timer.SetEnabled(false);
    timer.ManualClock = false;  // the real clock from here on
    timer.SetEnabled(true);

    RunEventsFor(150);
    EXPECT_EQ(ticks, 0) << "frames ran while the application was inactive";
    EXPECT_TRUE(timer.Enabled()) << "held back, not switched off";

    // Once active, the frames come; a busy machine may take its time.
    Form().show();
    Form().activateWindow();
    ASSERT_TRUE(RunEventsUntil([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }, 10000));
    EXPECT_TRUE(RunEventsUntil([&ticks] { return ticks > 0; }, 10000)) << "no frames once the window was active";
}

}  // namespace
}  // namespace plumora::test
