// The key commands Esc, F1, F2, F11 and Pause: each acts while the main
// window has the keyboard focus and none while a dialog has it; the key is
// not consumed, and holding a key does not repeat its command.
#include <QDialog>
#include <QKeyEvent>

#include <functional>

#include "event_loop.h"
#include "form_fixture.h"
#include "input.h"

namespace plumora {
namespace {

using test::FormTest;

struct KeyCase {
    const char* name;
    Qt::Key key;
    int virtualKey;
    // Whether the command has acted, judged from a running, windowed game.
    std::function<bool(TForm1&)> acted;
};

const KeyCase KeyCases[] = {
    {"Esc closes the window", Qt::Key_Escape, 27, [](TForm1& f) { return !f.isVisible(); }},
    {"F1 stops the game for the help", Qt::Key_F1, 112, [](TForm1& f) { return !f.DXTimer1().Enabled(); }},
    {"F11 goes to full screen", Qt::Key_F11, 122, [](TForm1& f) { return f.DXDraw1().FullScreen(); }},
    {"F2 starts a new game", Qt::Key_F2, 113, [](TForm1& f) { return f.DXTimer1().Enabled(); }},
    {"Pause pauses", Qt::Key_Pause, 19,
     [](TForm1& f) { return f.windowTitle() != QStringLiteral("Plumora"); }},
};

class KeyCommandTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        ShowActive();
    }
    // A fresh, focused window for the next key.
    void Renew() {
        MakeForm();
        ShowActive();
    }
    // F2 is seen by starting a stopped game.
    void Prepare(const KeyCase& c) {
        if (c.key == Qt::Key_F2) Form->DXTimer1().SetEnabled(false);
    }
};

TEST_F(KeyCommandTest, EachCommandActsWhileTheMainWindowHasTheFocus) {
    for (const KeyCase& c : KeyCases) {
        SCOPED_TRACE(c.name);
        Renew();
        Prepare(c);
        ASSERT_FALSE(c.acted(*Form));
        Press(c.key);
        EXPECT_TRUE(c.acted(*Form));
        EXPECT_TRUE(Errors.empty());
    }
}

TEST_F(KeyCommandTest, NoCommandActsWhileADialogHasTheFocus) {
    for (const KeyCase& c : KeyCases) {
        SCOPED_TRACE(c.name);
        Prepare(c);
        QDialog dialog(Form.get());
        dialog.setModal(true);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

        // Neither the desktop's delivery (blocked by the dialog) nor a key
        // event sent to the window itself runs a command.
        Press(c.key);
        QTest::keyClick(Form.get(), c.key);
        EXPECT_FALSE(c.acted(*Form));

        dialog.close();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
}

TEST_F(KeyCommandTest, TheKeyIsNotConsumedTheInputStillSeesIt) {
    for (const KeyCase& c : KeyCases) {
        if (c.key == Qt::Key_Escape) continue;  // the closed window forgets its keys
        SCOPED_TRACE(c.name);
        Renew();
        QTest::keyPress(Form->windowHandle(), c.key);
        EXPECT_TRUE(Form->DXInput1().KeyDown(c.virtualKey));
        QTest::keyRelease(Form->windowHandle(), c.key);
        EXPECT_FALSE(Form->DXInput1().KeyDown(c.virtualKey));
    }
}

TEST_F(KeyCommandTest, HoldingPauseOrF11DoesNotFlapTheirCommand) {
    struct Case {
        Qt::Key key;
        std::function<bool(TForm1&)> toggledOnce;
    };
    const Case cases[] = {
        {Qt::Key_Pause, [](TForm1& f) { return !f.DXTimer1().Enabled(); }},
        {Qt::Key_F11, [](TForm1& f) { return f.DXDraw1().FullScreen(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.key));
        Renew();
        QKeyEvent first(QEvent::KeyPress, c.key, Qt::NoModifier);
        QApplication::sendEvent(Form.get(), &first);
        for (int i = 0; i < 3; ++i) {  // the desktop's auto-repeat
            QKeyEvent repeat(QEvent::KeyPress, c.key, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(Form.get(), &repeat);
        }
        EXPECT_TRUE(c.toggledOnce(*Form));
        QKeyEvent release(QEvent::KeyRelease, c.key, Qt::NoModifier);
        QApplication::sendEvent(Form.get(), &release);
    }
}

}  // namespace
}  // namespace plumora
