// Input states from the window's key events, through the game's bindings:
// keys held together, the keys the game's five bits ignore, and keys
// forgotten when the window loses the focus.
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QShortcut>
#include <QTest>

#include <vector>

#include "form_fixture.h"
#include "key_codes.h"
#include "input.h"

namespace plumora {
namespace {

using test::FormTest;

// The mask splits a poll's result into what the game reads and the rest. Tests compare the masked
// and the whole value apart, so that a binding outside the five bits, such as X, is still seen
// without counting as game input.
constexpr TDXInputStates GameBits = StateUp | StateDown | StateLeft | StateRight | StateButton1;
// Buttons are numbered from 1, hence the - 1: Button(1) is the bit at isButton1 itself and
// Button(3) lies two places higher. This holds as long as the button indices follow one another.
// The 1 is cast before the shift so that a state type wider than int keeps its high bits.
constexpr TDXInputStates Button(int k) { return TDXInputStates(1) << (isButton1 + k - 1); }

struct HeldKey {
    Qt::Key key;
    // A keypad row must give KeypadModifier itself, since it alone tells keypad 8 (up) from the
    // top row's 8 (no direction).
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

class WindowInputTest : public FormTest {
protected:
    // The window has to be up and active before a key is sent: the presses go to
    // Form->windowHandle(), which is null until a native window exists, and a window in the
    // background reads no keys.
    void SetUp() override {
        FormTest::SetUp();
        ShowActive();
    }
    // Puts all keys down in the given order, polls once while they are held together, and keeps
    // that result before letting them go. The releases are not polled here, so the caller must
    // poll again before it reads the states after them.
    TDXInputStates StatesWhileHeld(const std::vector<HeldKey>& keys) {
        for (const HeldKey& k : keys) QTest::keyPress(Form->windowHandle(), k.key, k.modifiers);
        Form->DXInput1().PollInput();
        const TDXInputStates states = Form->DXInput1().InputStates();
        // One form serves every row of the table, so a key left down here would add its bit to the
        // next row.
        for (const HeldKey& k : keys) QTest::keyRelease(Form->windowHandle(), k.key, k.modifiers);
        return states;
    }
};

TEST_F(WindowInputTest, KeysGiveTheirBoundStates) {
    struct Case {
        const char* name;
        std::vector<HeldKey> keys;
        TDXInputStates game;  // the five bits the game reads
        TDXInputStates all;
    };
    // Two keys bound to one state set the same bit, so K with Up gives plain StateUp. Shift with
    // Right gives StateRight | Button(3) in all, and the mask leaves StateRight for game.
    const Case cases[] = {
        {"Up arrow", {{Qt::Key_Up}}, StateUp, StateUp},
        {"K and Up together: one up", {{Qt::Key_K}, {Qt::Key_Up}}, StateUp, StateUp},
        {"J", {{Qt::Key_J}}, StateDown, StateDown},
        {"keypad 2", {{Qt::Key_2, Qt::KeypadModifier}}, StateDown, StateDown},
        {"keypad 8", {{Qt::Key_8, Qt::KeypadModifier}}, StateUp, StateUp},
        {"keypad 4 and H", {{Qt::Key_4, Qt::KeypadModifier}, {Qt::Key_H}}, StateLeft, StateLeft},
        {"Left and Right together", {{Qt::Key_Left}, {Qt::Key_Right}}, StateLeft | StateRight,
         StateLeft | StateRight},
        {"L with keypad 6", {{Qt::Key_L}, {Qt::Key_6, Qt::KeypadModifier}}, StateRight, StateRight},
        {"Up and Down together", {{Qt::Key_Up}, {Qt::Key_Down}}, StateUp | StateDown, StateUp | StateDown},
        {"Z fires", {{Qt::Key_Z}}, StateButton1, StateButton1},
        {"Space fires", {{Qt::Key_Space}}, StateButton1, StateButton1},
        {"the top row's 8 is no direction", {{Qt::Key_8}}, 0, 0},
        {"X: button 2, not the game's", {{Qt::Key_X}}, 0, Button(2)},
        {"Enter: button 2", {{Qt::Key_Return}}, 0, Button(2)},
        {"keypad Enter: button 2", {{Qt::Key_Enter, Qt::KeypadModifier}}, 0, Button(2)},
        {"Shift: button 3", {{Qt::Key_Shift}}, 0, Button(3)},
        {"F2: button 9", {{Qt::Key_F2}}, 0, Button(9)},
        {"Right arrow with Shift held", {{Qt::Key_Shift}, {Qt::Key_Right, Qt::ShiftModifier}}, StateRight,
         StateRight | Button(3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TDXInputStates states = StatesWhileHeld(c.keys);
        EXPECT_EQ(states & GameBits, c.game);
        // Catches bits outside the mask: for F2 the check above sees 0 either way, and only this
        // one proves that button 9 was set.
        EXPECT_EQ(states, c.all);
        Form->DXInput1().PollInput();
        EXPECT_EQ(Form->DXInput1().InputStates(), 0u) << "all released";
    }
}

TEST_F(WindowInputTest, LosingTheFocusForgetsHeldKeysAndAWindowInTheBackgroundReadsNone) {
    // Left is deliberately never released: only the loss of the focus can lift it.
    QTest::keyPress(Form->windowHandle(), Qt::Key_Left);
    QDialog other;
    other.show();
    other.activateWindow();
    // Activation comes through the event loop some time after the request. Without the wait the
    // checks below could run while the form still has the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Asked before the next poll, so the key must have been forgotten when the focus went, not
    // when the input was next read.
    EXPECT_FALSE(Form->DXInput1().KeyDown(vk::Left));
    Form->DXInput1().PollInput();
    EXPECT_EQ(Form->DXInput1().InputStates(), 0u);

    // A key event that still reaches the window in the background counts
    // for nothing while another window is in front.
    QTest::keyPress(Form.get(), Qt::Key_Right);
    Form->DXInput1().PollInput();
    EXPECT_EQ(Form->DXInput1().InputStates(), 0u);
}

// A key event as the desktop sends it, with the physical key's scan code.
void SendKey(QWidget& window, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers, quint32 scanCode,
             bool autoRepeat = false) {
    // The scan code is passed as the native one, with the native virtual key and native modifiers
    // left at 0. sendEvent delivers before it returns, so the event can live on the stack.
    QKeyEvent event(type, key, modifiers, scanCode, 0, 0, QString(), autoRepeat);
    QApplication::sendEvent(&window, &event);
}

// The desktop maps a release with the modifiers of that moment: Shift or
// Num Lock changed while a keypad key is held turns keypad 2 into Down (or
// back). Every key that went down must come up.
TEST_F(WindowInputTest, AReleaseMappedDifferentlyStillLiftsTheKeyThatWentDown) {
    // The scan code stays the same from press to release whatever the desktop makes of the key, so
    // it is what ties the two strokes of a row together.
    constexpr quint32 Keypad2 = 88, Keypad6 = 85, ArrowDown = 116;
    struct Stroke {
        QEvent::Type type;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        quint32 scanCode;
        bool autoRepeat = false;
    };
    struct Case {
        const char* name;
        std::vector<Stroke> strokes;
    };
    const auto keypad = Qt::KeypadModifier;
    const auto shifted = Qt::KeypadModifier | Qt::ShiftModifier;
    // In the first row the press means keypad 2 (code 98) but the release says Down (code 40).
    // Lifting the key by the release's own meaning would clear 40 and leave 98 down for good.
    const Case cases[] = {
        {"keypad 2 down, Shift, up as Down",
         {{QEvent::KeyPress, Qt::Key_2, keypad, Keypad2}, {QEvent::KeyRelease, Qt::Key_Down, shifted, Keypad2}}},
        {"keypad Down (Num Lock off) down, Num Lock on, up as 2",
         {{QEvent::KeyPress, Qt::Key_Down, keypad, Keypad2}, {QEvent::KeyRelease, Qt::Key_2, keypad, Keypad2}}},
        {"keypad 6 down, Shift, up as Right",
         {{QEvent::KeyPress, Qt::Key_6, keypad, Keypad6}, {QEvent::KeyRelease, Qt::Key_Right, shifted, Keypad6}}},
        {"a repeat under Shift keeps the first meaning",
         {{QEvent::KeyPress, Qt::Key_2, keypad, Keypad2},
          {QEvent::KeyPress, Qt::Key_Down, shifted, Keypad2, true},
          {QEvent::KeyRelease, Qt::Key_Down, shifted, Keypad2}}},
        {"arrow Down and keypad Down (Num Lock off) held, released one by one",
         {{QEvent::KeyPress, Qt::Key_Down, {}, ArrowDown},
          {QEvent::KeyPress, Qt::Key_Down, keypad, Keypad2},
          {QEvent::KeyRelease, Qt::Key_Down, {}, ArrowDown},
          {QEvent::KeyRelease, Qt::Key_2, keypad, Keypad2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t i = 0; i < c.strokes.size(); ++i) {
            const Stroke& k = c.strokes[i];
            SendKey(*Form, k.type, k.key, k.modifiers, k.scanCode, k.autoRepeat);
            Form->DXInput1().PollInput();
            // Every stroke but the last must leave a direction held. In the last row the arrow is
            // up after the third stroke, yet keypad Down still holds the state until the fourth.
            if (i + 1 < c.strokes.size()) {
                EXPECT_NE(Form->DXInput1().InputStates() & GameBits, 0u) << "held at " << i;
            }
        }
        Form->DXInput1().PollInput();
        EXPECT_EQ(Form->DXInput1().InputStates(), 0u) << "nothing stays down";
        // The states show only keys that have a binding, so the codes are asked one by one to find
        // any other that stuck. Code 0 is left out, as it stands for a key without a code.
        for (int key = 1; key < 256; ++key) {
            EXPECT_FALSE(Form->DXInput1().KeyDown(key)) << key;
        }
    }
}

// Both keys arrive as Qt::Key_Down and share one code, so a release may clear it only when no
// other physical key still holds it. Here the keypad key goes first, the reverse of the last row
// above.
TEST_F(WindowInputTest, WhileOneOfTwoKeysOfADirectionIsStillHeldTheDirectionStays) {
    SendKey(*Form, QEvent::KeyPress, Qt::Key_Down, {}, 116);
    SendKey(*Form, QEvent::KeyPress, Qt::Key_Down, Qt::KeypadModifier, 88);  // keypad 2, Num Lock off
    SendKey(*Form, QEvent::KeyRelease, Qt::Key_Down, Qt::KeypadModifier, 88);
    Form->DXInput1().PollInput();
    EXPECT_EQ(Form->DXInput1().InputStates(), StateDown) << "the arrow is still down";
    SendKey(*Form, QEvent::KeyRelease, Qt::Key_Down, {}, 116);
    Form->DXInput1().PollInput();
    EXPECT_EQ(Form->DXInput1().InputStates(), 0u);
}

// Whether the window takes a key at the toolkit's shortcut-override stage,
// which spares the toolkit its search for a shortcut.
bool TakenBeforeShortcuts(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
    QKeyEvent event(QEvent::ShortcutOverride, key, modifiers, QString(), autoRepeat);
    // A new event starts out accepted. Ignoring it first means that an accepted event afterwards
    // is the window's own answer.
    event.ignore();
    QApplication::sendEvent(&window, &event);
    return event.isAccepted();
}

// A held game key's repeats go past the shortcut search; a first press, a
// chord with Alt, Ctrl or Meta, and a key the game does not read still
// meet the shortcuts.
TEST_F(WindowInputTest, OnlyPlainRepeatsOfGameKeysGoPastTheShortcuts) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool autoRepeat;
        bool taken;
    };
    // A key is taken only if it is a repeat, carries no Alt, Ctrl or Meta, and has a binding. Each
    // refused row breaks just one of these; Shift and the keypad modifier do not count against a
    // key.
    const Case cases[] = {
        {"Up repeated", Qt::Key_Up, {}, true, true},
        {"Space repeated", Qt::Key_Space, {}, true, true},
        {"keypad 2 repeated", Qt::Key_2, Qt::KeypadModifier, true, true},
        {"Right repeated with Shift", Qt::Key_Right, Qt::ShiftModifier, true, true},
        {"Up pressed", Qt::Key_Up, {}, false, false},
        {"H repeated with Alt (a mnemonic's chord)", Qt::Key_H, Qt::AltModifier, true, false},
        {"Up repeated with Ctrl", Qt::Key_Up, Qt::ControlModifier, true, false},
        {"Left repeated with Meta", Qt::Key_Left, Qt::MetaModifier, true, false},
        {"the top row's 8 repeated (no binding)", Qt::Key_8, {}, true, false},
        {"a key without a code repeated", Qt::Key_MediaPlay, {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TakenBeforeShortcuts(*Form, c.key, c.modifiers, c.autoRepeat), c.taken);
    }
}

// Through the desktop's path: a shortcut on a game key acts on its press
// only, while the key's repeats still reach the game; a chord's shortcut
// still acts on every repeat, as the toolkit's shortcuts do.
TEST_F(WindowInputTest, RepeatsOfAHeldGameKeyReachTheGameAndNoShortcut) {
    int plain = 0, chord = 0;
    // Both shortcuts are children of the form yet live on the stack. They are destroyed when the
    // test body ends, before the fixture lets go of the form, so the form never deletes them.
    QShortcut upShortcut(QKeySequence(Qt::Key_Up), Form.get());
    QObject::connect(&upShortcut, &QShortcut::activated, [&plain] { ++plain; });
    QShortcut altUpShortcut(QKeySequence(Qt::ALT | Qt::Key_Up), Form.get());
    QObject::connect(&altUpShortcut, &QShortcut::activated, [&chord] { ++chord; });
    QWindow* window = Form->windowHandle();

    // This enters where the desktop's key events do, so the override and shortcut stages run.
    // SendKey hands its event straight to the widget and would skip the shortcut search.
    qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    EXPECT_EQ(plain, 1) << "the press meets the shortcut";
    for (int i = 0; i < 3; ++i) qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), true);
    EXPECT_EQ(plain, 1) << "its repeats do not";
    // The shortcut used up the first press, so StateUp here can only have come from the repeats.
    Form->DXInput1().PollInput();
    EXPECT_EQ(Form->DXInput1().InputStates(), StateUp) << "the repeats went to the game";
    // Lifts Up before the second half, so that the chord starts with no key held.
    qt_handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);

    qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_Up, Qt::AltModifier);
    qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_Up, Qt::AltModifier, QString(), true);
    EXPECT_EQ(chord, 2) << "a chord's repeat still meets its shortcut";
    qt_handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_Up, Qt::AltModifier);
}

// Needs no window, as VirtualKeyOf depends on its arguments alone. Letters and top-row digits give
// their ASCII codes whatever Shift does, keypad digits count up from 96 and F keys from 112, so
// F11 is 112 + 10 = 122. The keypad modifier changes digits but not arrows, and an unknown key
// gives 0.
TEST(KeyCodes, QtKeysMapToTheirVirtualKeyCodes) {
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        int code;
    };
    const Case cases[] = {
        {"A", Qt::Key_A, {}, 65},
        {"Z with Shift", Qt::Key_Z, Qt::ShiftModifier, 90},
        {"digit 0", Qt::Key_0, {}, 48},
        {"keypad 0", Qt::Key_0, Qt::KeypadModifier, 96},
        {"keypad 9", Qt::Key_9, Qt::KeypadModifier, 105},
        {"keypad arrow without Num Lock", Qt::Key_Up, Qt::KeypadModifier, 38},
        {"Left", Qt::Key_Left, {}, 37},
        {"Down", Qt::Key_Down, {}, 40},
        {"Space", Qt::Key_Space, {}, 32},
        {"Return", Qt::Key_Return, {}, 13},
        {"Enter", Qt::Key_Enter, Qt::KeypadModifier, 13},
        {"Shift", Qt::Key_Shift, Qt::ShiftModifier, 16},
        {"F1", Qt::Key_F1, {}, 112},
        {"F11", Qt::Key_F11, {}, 122},
        {"F12", Qt::Key_F12, {}, 123},
        {"Esc", Qt::Key_Escape, {}, 27},
        {"Pause", Qt::Key_Pause, {}, 19},
        {"a key without a code", Qt::Key_MediaPlay, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VirtualKeyOf(c.key, c.modifiers), c.code);
    }
}

}  // namespace
}  // namespace plumora
