// Keys coming up in the main window, as the desktop sends them with their
// physical keys' scan codes: the release that the desktop's auto-repeat
// sends between two repeats lifts nothing, and a key whose release went to
// another window (the focus left while it was held) holds nothing down
// afterwards, whichever key of the same meaning is pressed and released
// later.
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include <vector>

#include "form_fixture.h"
#include "input.h"

namespace plumora {
namespace {

using test::FormTest;

constexpr quint32 ArrowDown = 116, Keypad2 = 88, ArrowLeft = 113;

struct TStroke {
    QEvent::Type Type;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    quint32 ScanCode;
    bool AutoRepeat = false;
};

class KeyRelease : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        ShowActive();
    }
    void Send(const TStroke& k) {
        QKeyEvent event(k.Type, k.Key, k.Modifiers, k.ScanCode, 0, 0, QString(), k.AutoRepeat);
        QApplication::sendEvent(Form.get(), &event);
    }
    TDXInputStates Polled() {
        Form->DXInput1().PollInput();
        return Form->DXInput1().InputStates();
    }
    void ExpectNothingDown() {
        EXPECT_EQ(Polled(), 0u);
        for (int key = 1; key < 256; ++key) EXPECT_FALSE(Form->DXInput1().KeyDown(key)) << "key " << key;
    }
};

// Holding a key, the desktop sends a release and a press for each repeat,
// both marked as the repeat's: the key stays down all along, also when the
// game looks between the two.
TEST_F(KeyRelease, TheAutoRepeatsReleaseLiftsNothing) {
    Send({QEvent::KeyPress, Qt::Key_Down, {}, ArrowDown});
    ASSERT_EQ(Polled(), StateDown);
    for (int repeat = 1; repeat <= 3; ++repeat) {
        SCOPED_TRACE(repeat);
        Send({QEvent::KeyRelease, Qt::Key_Down, {}, ArrowDown, true});
        EXPECT_EQ(Polled(), StateDown) << "between the repeat's release and its press";
        Send({QEvent::KeyPress, Qt::Key_Down, {}, ArrowDown, true});
        EXPECT_EQ(Polled(), StateDown);
    }
    Send({QEvent::KeyRelease, Qt::Key_Down, {}, ArrowDown});
    ExpectNothingDown();
}

// The focus leaves while a key is held, and its release goes elsewhere.
// Back in the window, another key of the same meaning (the keypad's Down
// without Num Lock, as the arrow Down) or the same key goes down and up:
// nothing stays down, the key forgotten at the focus's leaving included.
TEST_F(KeyRelease, AKeyReleasedElsewhereHoldsNothingDownAfterwards) {
    struct TCase {
        const char* Why;
        std::vector<TStroke> After;  // what the window sees once the focus is back
    };
    const TCase cases[] = {
        {"the keypad's Down pressed and released",
         {{QEvent::KeyPress, Qt::Key_Down, Qt::KeypadModifier, Keypad2},
          {QEvent::KeyRelease, Qt::Key_Down, Qt::KeypadModifier, Keypad2}}},
        {"the same key pressed and released again",
         {{QEvent::KeyPress, Qt::Key_Down, {}, ArrowDown}, {QEvent::KeyRelease, Qt::Key_Down, {}, ArrowDown}}},
        {"the same key pressed with Shift, released without",
         {{QEvent::KeyPress, Qt::Key_Down, Qt::ShiftModifier, ArrowDown},
          {QEvent::KeyRelease, Qt::Key_Down, {}, ArrowDown}}},
        {"another key, then the keypad's Down",
         {{QEvent::KeyPress, Qt::Key_Left, {}, ArrowLeft},
          {QEvent::KeyPress, Qt::Key_Down, Qt::KeypadModifier, Keypad2},
          {QEvent::KeyRelease, Qt::Key_Left, {}, ArrowLeft},
          {QEvent::KeyRelease, Qt::Key_Down, Qt::KeypadModifier, Keypad2}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Why);
        Send({QEvent::KeyPress, Qt::Key_Down, {}, ArrowDown});
        ASSERT_EQ(Polled(), StateDown);
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(Form.get(), &out);
        ASSERT_EQ(Polled(), 0u) << "the key held when the focus left";
        for (size_t i = 0; i < c.After.size(); ++i) {
            Send(c.After[i]);
            if (i + 1 < c.After.size()) {
                EXPECT_NE(Polled(), 0u) << "held at stroke " << i;
            }
        }
        ExpectNothingDown();
    }
}

}  // namespace
}  // namespace plumora
