// The virtual-key code of every Qt key the desktop's key table knows, given
// here as the numbers the game's key codes are (not through the table's own
// constants), and of keys it does not know.
#include <gtest/gtest.h>

#include "key_codes.h"

namespace plumora {
namespace {

// The rows sample the runs of letters, digits and function keys at their ends and in places
// between, so a shifted run shows up. Within a run the code is the first one plus the distance:
// F10 is 112 + 9 = 121, and keypad 5 is 96 + 5 = 101.
TEST(KeyTable, EveryKnownKeyHasItsVirtualKeyCodeAndOthersNone) {
    struct TCase {
        const char* Name;
        // Qt's own number for the key. It equals the virtual-key code for letters and digits, but
        // keys such as Esc or the arrows have Qt numbers far above that range and need a mapping.
        int Key;
        // Qt gives the keypad's 5 and the main row's 5 the same key number, so only the keypad
        // modifier tells 101 from 53.
        Qt::KeyboardModifiers Modifiers;
        // 0 stands for a key without a code.
        int Code;
    };
    const auto keypad = Qt::KeypadModifier;
    // Several Qt keys may share one code: Alt and AltGr give 18, Return and the keypad's Enter 13,
    // and the keypad's point and comma 110. Shift with Tab arrives as a key of its own,
    // Key_Backtab, and must still give 9. Minus and period have a code only with the keypad
    // modifier.
    const TCase cases[] = {
        {"A", Qt::Key_A, {}, 65},
        {"M", Qt::Key_M, {}, 77},
        {"Z", Qt::Key_Z, {}, 90},
        {"digit 0", Qt::Key_0, {}, 48},
        {"digit 5", Qt::Key_5, {}, 53},
        {"digit 9", Qt::Key_9, {}, 57},
        {"F1", Qt::Key_F1, {}, 112},
        {"F2", Qt::Key_F2, {}, 113},
        {"F10", Qt::Key_F10, {}, 121},
        {"F12", Qt::Key_F12, {}, 123},
        {"Backspace", Qt::Key_Backspace, {}, 8},
        {"Tab", Qt::Key_Tab, {}, 9},
        {"Tab with Shift", Qt::Key_Backtab, Qt::ShiftModifier, 9},
        {"Return", Qt::Key_Return, {}, 13},
        {"Shift", Qt::Key_Shift, Qt::ShiftModifier, 16},
        {"Ctrl", Qt::Key_Control, Qt::ControlModifier, 17},
        {"Alt", Qt::Key_Alt, Qt::AltModifier, 18},
        {"AltGr", Qt::Key_AltGr, {}, 18},
        {"Pause", Qt::Key_Pause, {}, 19},
        {"Caps Lock", Qt::Key_CapsLock, {}, 20},
        {"Esc", Qt::Key_Escape, {}, 27},
        {"Space", Qt::Key_Space, {}, 32},
        {"Page Up", Qt::Key_PageUp, {}, 33},
        {"Page Down", Qt::Key_PageDown, {}, 34},
        {"End", Qt::Key_End, {}, 35},
        {"Home", Qt::Key_Home, {}, 36},
        {"Left", Qt::Key_Left, {}, 37},
        {"Up", Qt::Key_Up, {}, 38},
        {"Right", Qt::Key_Right, {}, 39},
        {"Down", Qt::Key_Down, {}, 40},
        {"Insert", Qt::Key_Insert, {}, 45},
        {"Delete", Qt::Key_Delete, {}, 46},
        {"keypad 0", Qt::Key_0, keypad, 96},
        {"keypad 5", Qt::Key_5, keypad, 101},
        {"keypad 9", Qt::Key_9, keypad, 105},
        {"keypad *", Qt::Key_Asterisk, keypad, 106},
        {"keypad +", Qt::Key_Plus, keypad, 107},
        {"keypad -", Qt::Key_Minus, keypad, 109},
        {"keypad decimal point", Qt::Key_Period, keypad, 110},
        {"keypad decimal comma", Qt::Key_Comma, keypad, 110},
        {"keypad /", Qt::Key_Slash, keypad, 111},
        // Without Num Lock the keypad's keys are the main keys'.
        {"keypad Home", Qt::Key_Home, keypad, 36},
        {"keypad Left", Qt::Key_Left, keypad, 37},
        {"keypad Page Down", Qt::Key_PageDown, keypad, 34},
        {"keypad Insert", Qt::Key_Insert, keypad, 45},
        {"keypad Enter", Qt::Key_Enter, keypad, 13},
        // Keys the table does not know.
        {"the main row's minus", Qt::Key_Minus, {}, 0},
        {"the main row's period", Qt::Key_Period, {}, 0},
        {"F13", Qt::Key_F13, {}, 0},
        {"the Windows key", Qt::Key_Meta, Qt::MetaModifier, 0},
        {"Print Screen", Qt::Key_Print, {}, 0},
        {"a media key", Qt::Key_MediaPlay, {}, 0},
        {"a letter with an accent", Qt::Key_Eacute, {}, 0},
    };
    for (const TCase& c : cases) {
        // Names the row in a failure message, as the loop goes on after a mismatch.
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(VirtualKeyOf(c.Key, c.Modifiers), c.Code);
    }
}

}  // namespace
}  // namespace plumora
