// The window loses the keyboard in the middle of a held key: the key was
// released elsewhere, so from then on it no longer counts.

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>

#include <functional>
#include <memory>
#include <ostream>

#include "game/bird.h"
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

}  // namespace
}  // namespace plumora::test
