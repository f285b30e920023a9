// Switching between the window and full screen: the marks, captions, frame
// and placement on the way there and back, the scaled picture, and the path
// where the screen offers no suitable mode.
#include <QAction>

#include "event_loop.h"
#include "form_fixture.h"
#include "dxdraw_view.h"
#include "display.h"

namespace plumora {
namespace {

using test::FormTest;

class FullScreenTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        ShowActive();
        Windowed = Form->geometry();
    }

    void ExpectWindowed() {
        EXPECT_FALSE(Form->DXDraw1().FullScreen());
        EXPECT_FALSE(Form->MenuViewFull->isChecked());
        EXPECT_TRUE(Form->MenuViewWindow->isChecked());
        EXPECT_EQ(Form->PopupFull->text(), QStringLiteral("Full Screen [F11]"));
        EXPECT_FALSE(Form->isFullScreen());
        EXPECT_FALSE(Form->DXDrawView().FitToArea());
    }
    void ExpectFullScreenMarks() {
        EXPECT_TRUE(Form->DXDraw1().FullScreen());
        EXPECT_TRUE(Form->MenuViewFull->isChecked());
        EXPECT_FALSE(Form->MenuViewWindow->isChecked());
        EXPECT_EQ(Form->PopupFull->text(), QStringLiteral("Small Window [F11]"));
        EXPECT_EQ(Form->BorderStyle(), bsNone);
        EXPECT_TRUE(Form->PlacementStored());
    }

    QRect Windowed;
};

TEST_F(FullScreenTest, ThereAndBackAgain) {
    Press(Qt::Key_F11);
    ExpectFullScreenMarks();
    EXPECT_TRUE(Form->isFullScreen());
    EXPECT_TRUE(Form->DXDraw1().Initialized());
    EXPECT_TRUE(Form->DXTimer1().Enabled());
    EXPECT_TRUE(Form->DXDrawView().FitToArea());
    EXPECT_EQ(Form->DXDraw1().Surface()->Width(), 632);  // the back surface keeps its size
    // The caption of the View items never changes.
    EXPECT_EQ(Form->MenuViewFull->text(), QStringLiteral("Full Screen  [F11]"));

    Press(Qt::Key_F11);
    ExpectWindowed();
    EXPECT_FALSE(Form->PlacementStored());
    EXPECT_EQ(Form->BorderStyle(), bsSizeable);
    EXPECT_TRUE(Form->DXDraw1().Initialized());
    EXPECT_TRUE(Form->DXTimer1().Enabled());
    ASSERT_TRUE(test::RunEventsUntil([&] { return Form->geometry() == Windowed; }, 2000));
    EXPECT_TRUE(Errors.empty());
}

// The game reads the window's outer bounds for the worm counter and the
// parked pointer. In full screen the window covers the 640 x 480 mode shown
// scaled on the real screen, so those bounds are the mode's and the counter
// stays on the 632-wide picture whatever the real screen's size.
TEST_F(FullScreenTest, InFullScreenTheWindowBoundsAreTheDisplayModes) {
    Press(Qt::Key_F11);
    ASSERT_TRUE(Form->DXDraw1().Initialized());
    EXPECT_EQ(Form->DXDraw1().CurrentMode(), (TDisplayMode{640, 480, 16}));
    EXPECT_EQ(Form->WindowBounds(), Bounds(0, 0, 640, 480));

    Press(Qt::Key_F11);
    const QRect frame = Form->frameGeometry();
    EXPECT_EQ(Form->WindowBounds(), Bounds(frame.x(), frame.y(), frame.width(), frame.height()));
}

TEST_F(FullScreenTest, BackInAWindowTheFrameIsSizeableWithinTheLimits) {
    const QSize client = Form->size();
    Press(Qt::Key_F11);
    Press(Qt::Key_F11);
    // The whole game area stays visible; the window stays within 640 x 480
    // less the desktop's frame (none offscreen), or at the game area's size
    // where the frame leaves no room.
    const QSize frame = Form->frameGeometry().size() - Form->geometry().size();
    EXPECT_EQ(Form->minimumSize(), client);
    EXPECT_EQ(Form->maximumSize(), client.expandedTo(QSize(640, 480) - frame));
}

TEST_F(FullScreenTest, BothViewItemsAndThePopupItemToggle) {
    struct Case {
        const char* name;
        QAction* TForm1::*item;
    };
    const Case cases[] = {
        {"Small Window [F11] while in a window", &TForm1::MenuViewWindow},
        {"Full Screen  [F11] while in full screen", &TForm1::MenuViewFull},
        {"Full Screen  [F11] while in a window", &TForm1::MenuViewFull},
        {"Small Window [F11] while in full screen", &TForm1::MenuViewWindow},
        {"the pop-up's item, to full screen", &TForm1::PopupFull},
        {"the pop-up's item, back", &TForm1::PopupFull},
    };
    bool full = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (Form.get()->*c.item)->trigger();
        full = !full;
        EXPECT_EQ(Form->DXDraw1().FullScreen(), full);
        EXPECT_EQ(Form->MenuViewFull->isChecked(), full);
        EXPECT_EQ(Form->MenuViewWindow->isChecked(), !full);
    }
}

TEST_F(FullScreenTest, InFullScreenThePictureIsScaledByAWholeFactorAndCentred) {
    // An offscreen screen of 800 x 600 leaves room for the picture once.
    Press(Qt::Key_F11);
    ASSERT_TRUE(test::RunEventsUntil([&] { return Form->DXDrawView().width() > 632; }, 2000));
    Form->DXTimer1().Fire();
    const QRect frame = Form->DXDrawView().FrameDeviceRect();
    const QSize area = Form->DXDrawView().size();
    EXPECT_EQ(frame.size(), QSize(632, 431));
    EXPECT_EQ(frame.left(), (area.width() - 632) / 2);
    EXPECT_EQ(frame.top(), (area.height() - 431) / 2);
}

TEST_F(FullScreenTest, WithoutASuitableModeTheErrorIsShownAndTheWindowKeepsTheAttempt) {
    // Modes too small, or of the wrong depth.
    Form->DXDraw1().OfferedModes = [] {
        return std::vector<TDisplayMode>{{320, 240, 16}, {1024, 768, 32}};
    };
    Press(Qt::Key_F11);
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0], "Display mode cannot be changed (640x480 16bit)");
    ExpectFullScreenMarks();
    EXPECT_FALSE(Form->DXDraw1().Initialized());
    EXPECT_FALSE(Form->DXTimer1().Enabled());
    EXPECT_FALSE(Form->isFullScreen());  // the screen was never taken

    // The next F11 returns to the window and starts the game there.
    Press(Qt::Key_F11);
    EXPECT_EQ(Errors.size(), 1u);
    ExpectWindowed();
    EXPECT_EQ(Form->BorderStyle(), bsSizeable);
    EXPECT_TRUE(Form->DXDraw1().Initialized());
    EXPECT_TRUE(Form->DXTimer1().Enabled());
}

}  // namespace
}  // namespace plumora
