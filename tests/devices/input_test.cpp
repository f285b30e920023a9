/*
 * Drives a TDXInput with simulated keys and a scripted joystick, and checks the state bits and
 * scaled axes that come out. A test sets keys or a joystick reading, calls PollInput, and then
 * reads InputStates, which is a snapshot that changes with polling and not with the key itself.
 * The fixture also supplies the answer to whether the window is in front. The last test needs no
 * fixture: it checks the axis scaling function on plain numbers.
 */
#include "input.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace plumora {
namespace {

// The five bits 0 to 4 that the game looks at; other buttons land above them.
constexpr TDXInputStates GameBits = StateUp | StateDown | StateLeft | StateRight | StateButton1;
// Buttons count from 1: Button(2) is 32 and Button(9) is 4096. The 1 is widened before the shift
// because button states reach bit 35, past the end of a 32-bit integer.
constexpr TDXInputStates Button(int k) { return TDXInputStates(1) << (isButton1 + k - 1); }

// Hands out whatever reading the test put in; absent when told so.
class TScriptedJoystick : public TJoystickSource {
public:
    // An absent joystick still counts as a read and records the id, but leaves the caller's
    // reading untouched.
    bool Read(int id, TJoystickReading& out) override {
        ++Reads;
        LastId = id;
        if (!Present) return false;
        out = Reading;
        return true;
    }
    bool Present = true;
    TJoystickReading Reading;  // centred by default
    int Reads = 0;
    int LastId = -1;
};

class InputTest : public ::testing::Test {
protected:
    // The raw pointer is taken before the move, since Input owns the source afterwards. The
    // joystick starts absent so that keyboard tests see no second device.
    InputTest() {
        auto joystick = std::make_unique<TScriptedJoystick>();
        Joystick = joystick.get();
        Joystick->Present = false;
        Input.SetJoystickSource(std::move(joystick));
        // The lambda looks at InFront whenever it is called, so a test can change the flag between
        // polls without setting the callback again.
        Input.IsForeground = [this] { return InFront; };
    }

    // Clears the keys of the previous call first, so successive cases don't add up. The result is
    // the complete state word, and comparing it for equality also catches unexpected extra bits.
    TDXInputStates PollWith(const std::vector<int>& keys) {
        Input.ClearKeys();
        for (int key : keys) Input.SetKeyDown(key, true);
        Input.PollInput();
        return Input.InputStates();
    }

    TDXInput Input;
    // Not owned: it may be used only while Input still holds the source installed by the
    // constructor.
    TScriptedJoystick* Joystick = nullptr;
    bool InFront = true;
};

TEST_F(InputTest, KeysGiveTheStatesTheyAreBoundTo) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        TDXInputStates states;
    } cases[] = {
        {"nothing held", {}, 0},
        {"K", {75}, StateUp},
        {"Up arrow", {38}, StateUp},
        {"keypad 8", {104}, StateUp},
        {"K with Up is still one Up", {75, 38}, StateUp},
        {"J, Down, keypad 2", {74, 40, 98}, StateDown},
        {"H", {72}, StateLeft},
        {"keypad 4", {100}, StateLeft},
        {"L", {76}, StateRight},
        {"Right arrow", {39}, StateRight},
        {"keypad 6", {102}, StateRight},
        {"Left and Right together", {37, 39}, StateLeft | StateRight},
        {"Up and Down together", {38, 40}, StateUp | StateDown},
        {"Z fires", {90}, StateButton1},
        {"Space fires", {32}, StateButton1},
        {"X", {88}, Button(2)},
        {"Enter", {13}, Button(2)},
        {"Shift", {16}, Button(3)},
        {"F2", {113}, Button(9)},
        {"diagonal while firing", {38, 39, 32}, StateUp | StateRight | StateButton1},
        {"an unbound letter", {65}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PollWith(c.keys), c.states);
    }
}

// These keys are bound to buttons 2, 3 and 9, so a poll gives a non-zero state, yet masking with
// the game's bits must leave nothing.
TEST_F(InputTest, KeysTheGameIgnoresLeaveItsFiveBitsClear) {
    for (int key : {88, 13, 16, 113}) {
        SCOPED_TRACE(key);
        const TDXInputStates states = PollWith({key});
        EXPECT_NE(states, 0u);
        EXPECT_EQ(states & GameBits, 0u);
    }
    // Literal numbers pin the bit positions here; tests written with the symbolic names alone
    // would still pass if the whole layout shifted.
    EXPECT_EQ(StateButton1, 16u);
    EXPECT_EQ(Button(9), 4096u);
}

TEST_F(InputTest, NoOtherKeyIsBound) {
    const std::map<int, TDXInputStates> bound = {
        {75, StateUp},     {38, StateUp},     {104, StateUp},    {74, StateDown},   {40, StateDown},
        {98, StateDown},   {72, StateLeft},   {37, StateLeft},   {100, StateLeft},  {76, StateRight},
        {39, StateRight},  {102, StateRight}, {90, StateButton1}, {32, StateButton1}, {88, Button(2)},
        {13, Button(2)},   {16, Button(3)},   {113, Button(9)},
    };
    // Sweeps the whole range of valid key codes one at a time. A new binding has to be entered in
    // the map above, or its key fails here with 0 expected.
    for (int key = 1; key <= 255; ++key) {
        const auto it = bound.find(key);
        EXPECT_EQ(PollWith({key}), it == bound.end() ? 0u : it->second) << "key " << key;
    }
}

TEST_F(InputTest, ReleasedAndClearedKeysCountNoMore) {
    Input.SetKeyDown(38, true);
    Input.SetKeyDown(38, false);
    Input.PollInput();
    EXPECT_EQ(Input.InputStates(), 0u);

    // Two keys are held without being released, so the zero after the poll can come only from
    // ClearKeys.
    Input.SetKeyDown(38, true);
    Input.SetKeyDown(90, true);
    Input.ClearKeys();  // the window lost the focus
    Input.PollInput();
    EXPECT_EQ(Input.InputStates(), 0u);
    EXPECT_FALSE(Input.KeyDown(38));
}

TEST_F(InputTest, KeyCodesOutsideOneTo255AreIgnored) {
    // 0 and 256 lie directly outside the valid range, while -1 and 1000 are further off. The poll
    // afterwards shows that none of them spilled into the state of a valid key.
    for (int key : {0, -1, 256, 1000}) {
        Input.SetKeyDown(key, true);
        EXPECT_FALSE(Input.KeyDown(key)) << key;
    }
    Input.PollInput();
    EXPECT_EQ(Input.InputStates(), 0u);
}

TEST_F(InputTest, StatesAreReadOnlyWhenPolled) {
    Input.SetKeyDown(38, true);
    // The key is already down, but no poll has taken place, so the snapshot is still empty.
    EXPECT_EQ(Input.InputStates(), 0u);
    Input.PollInput();
    EXPECT_EQ(Input.InputStates(), StateUp);
}

TEST_F(InputTest, NothingIsSeenWhileAnotherWindowIsInFront) {
    Joystick->Present = true;
    Joystick->Reading.X = 0;  // pushed fully left
    Input.SetKeyDown(38, true);
    // Both devices have something to report at this point, so a zero state means that neither got
    // through.
    InFront = false;
    Input.PollInput();
    EXPECT_EQ(Input.InputStates(), 0u);

    // Without ActiveOnly the devices are read in the background too.
    Input.ActiveOnly = false;
    Input.PollInput();
    EXPECT_EQ(Input.InputStates(), StateUp | StateLeft);

    // The key was never released and the joystick never moved. Returning to the front must bring
    // both back at the next poll without a new key press.
    Input.ActiveOnly = true;
    InFront = true;
    Input.PollInput();
    EXPECT_EQ(Input.InputStates(), StateUp | StateLeft);
}

TEST_F(InputTest, DevicesThatAreOffOrUnboundContributeNothing) {
    Joystick->Present = true;
    Joystick->Reading.Y = 65535;  // down
    Input.SetKeyDown(37, true);  // left

    // Keyboard and joystick push in different directions, so the remaining bit tells which device
    // was left out. Enabled and BindInputStates are switched separately, because either one being
    // off must be enough to silence a device.
    Input.Keyboard.Enabled = false;
    Input.PollInput();
    EXPECT_EQ(Input.InputStates(), StateDown);
    Input.Keyboard.Enabled = true;
    Input.Keyboard.BindInputStates = false;
    Input.PollInput();
    EXPECT_EQ(Input.InputStates(), StateDown);
    Input.Keyboard.BindInputStates = true;

    Input.Joystick.Enabled = false;
    Input.PollInput();
    EXPECT_EQ(Input.InputStates(), StateLeft);
    Input.Joystick.Enabled = true;
    Input.Joystick.BindInputStates = false;
    Input.PollInput();
    EXPECT_EQ(Input.InputStates(), StateLeft);
}

TEST_F(InputTest, JoystickZeroGivesDirectionsAndButtons) {
    Joystick->Present = true;
    struct Case {
        const char* name;
        int x, y;
        uint32_t buttons;
        TDXInputStates states;
    } cases[] = {
        {"centred", 32767, 32767, 0, 0},
        {"fully left", 0, 32767, 0, StateLeft},
        {"fully right", 65535, 32767, 0, StateRight},
        {"fully up", 32767, 0, 0, StateUp},
        {"fully down", 32767, 65535, 0, StateDown},
        {"down and left", 0, 65535, 0, StateDown | StateLeft},
        {"less than halfway left", 32767 - 16383, 32767, 0, 0},
        {"well past halfway right", 32767 + 20000, 32767, 0, StateRight},
        {"first button fires", 32767, 32767, 1u << 0, StateButton1},
        {"second button", 32767, 32767, 1u << 1, Button(2)},
        {"last button is state 35", 32767, 32767, 1u << 31, TDXInputStates(1) << 35},
        {"all buttons", 32767, 32767, 0xFFFFFFFFu, (~TDXInputStates(0) << 4) & ((TDXInputStates(1) << 36) - 1)},
    };
    // Joystick button n, counted from 0, becomes state bit 4 + n: bit 31 gives state 35, and all
    // 32 buttons fill bits 4 to 35. The mask in the last case is built the same way, clearing bits
    // 0 to 3 and everything from 36 up. For the axes, an offset of 16383 from the centre is still
    // no direction, while 20000 is.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Joystick->Reading.X = c.x;
        Joystick->Reading.Y = c.y;
        Joystick->Reading.Buttons = c.buttons;
        Input.PollInput();
        EXPECT_EQ(Input.InputStates(), c.states);
    }
    // LastId starts at -1, so 0 also proves that the source was really asked.
    EXPECT_EQ(Joystick->LastId, 0) << "joystick 0";
}

TEST_F(InputTest, TheZAxisIsScaledButAddsNoState) {
    Joystick->Present = true;
    // 0 is the lowest end of the axis and scales to -1000. X and Y stay centred, so any state bit
    // would have to come from Z.
    Joystick->Reading.Z = 0;
    Input.PollInput();
    EXPECT_EQ(Input.Joystick.Z, -1000);
    EXPECT_EQ(Input.InputStates(), 0u);
}

// The scaled axes are those of the last reading; with the joystick gone
// (or not read, the window in the background) they are back at 0.
TEST_F(InputTest, TheAxesReadZeroOnceTheJoystickIsNotRead) {
    Joystick->Present = true;
    Joystick->Reading.X = 0;
    Joystick->Reading.Y = 65535;
    Joystick->Reading.Z = 0;
    Input.PollInput();
    ASSERT_EQ(Input.Joystick.X, -1000);
    ASSERT_EQ(Input.Joystick.Y, 1000);
    ASSERT_EQ(Input.Joystick.Z, -1000);
    const struct {
        const char* Why;
        std::function<void()> Set;
    } cases[] = {
        {"pulled out", [this] { Joystick->Present = false; }},
        {"another window in front", [this] { InFront = false; }},
        {"switched off", [this] { Input.Joystick.Enabled = false; }},
    };
    // All three conditions are restored and polled before a case applies its own change. The
    // assertion on X makes sure there is a non-zero value to reset; without it, zeros left by the
    // previous case would pass unnoticed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        Joystick->Present = true;
        InFront = true;
        Input.Joystick.Enabled = true;
        Input.PollInput();
        ASSERT_EQ(Input.Joystick.X, -1000);
        c.Set();
        Input.PollInput();
        EXPECT_EQ(Input.Joystick.X, 0);
        EXPECT_EQ(Input.Joystick.Y, 0);
        EXPECT_EQ(Input.Joystick.Z, 0);
        EXPECT_EQ(Input.InputStates(), 0u);
    }
}

TEST_F(InputTest, WithoutAJoystickTheKeyboardAloneDrives) {
    Joystick->Present = false;
    Input.SetKeyDown(39, true);
    Input.PollInput();
    EXPECT_EQ(Input.InputStates(), StateRight);
    EXPECT_EQ(Input.Joystick.X, 0);

    // Having no source at all must behave like an absent joystick. The fixture's Joystick pointer
    // must not be used from here on.
    Input.SetJoystickSource(nullptr);
    Input.PollInput();
    EXPECT_EQ(Input.InputStates(), StateRight);
}

// Half the span is 65535 / 2 = 32767, and a 50 percent dead zone covers 16383 of it, leaving 16384
// steps for the output range. Position 32767 + 16383 + 10 is 10 steps outside: 10 * 1000 / 16384 =
// 0.61, rounded to 1. One step outside gives 0.06, hence 0. At 65535 the offset is 32768, so 16385
// * 1000 / 16384 rounds back to 1000.
TEST(ScaleJoystickAxisTest, DeadZoneAndRange) {
    struct Case {
        const char* name;
        int position, minimum, maximum, deadZone, range, value;
    } cases[] = {
        {"centre", 32767, 0, 65535, 50, 1000, 0},
        {"one past the centre", 32768, 0, 65535, 50, 1000, 0},
        {"lowest end", 0, 0, 65535, 50, 1000, -1000},
        {"highest end rounds to the range", 65535, 0, 65535, 50, 1000, 1000},
        {"edge of the dead zone", 32767 + 16383, 0, 65535, 50, 1000, 0},
        {"just outside rounds to 0", 32767 + 16384, 0, 65535, 50, 1000, 0},
        {"a little further", 32767 + 16383 + 10, 0, 65535, 50, 1000, 1},
        {"low edge of the dead zone", 32767 - 16383, 0, 65535, 50, 1000, 0},
        {"halfway out low", 32767 - 16383 - 8192, 0, 65535, 50, 1000, -500},
        {"rounding to nearest upwards", 5, 0, 6, 0, 1000, 667},
        {"rounding to nearest downwards", 4, 0, 6, 0, 1000, 333},
        {"rounding of negative values", 1, 0, 6, 0, 1000, -667},
        {"no dead zone", 0, 0, 100, 0, 1000, -1000},
        {"dead zone of the whole half range", 0, 0, 65535, 100, 1000, 0},
        {"empty range", 7, 0, 0, 50, 1000, 0},
        {"other range setting", 0, 0, 65535, 50, 10, -10},
        // Positions are measured from half the range, not from the middle
        // between minimum and maximum: a signed reading must be shifted up
        // first, or its centre reads as fully pushed.
        {"signed reading, centre", 0, -32768, 32767, 50, 1000, -1000},
        {"dead zone over 100 percent counts as 100", 200000, 0, 65535, 150, 1000, 0},
    };
    // The short 0 to 6 range makes rounding visible: position 5 is 2 of 3 steps from the centre,
    // 666.7, and becomes 667. An empty range or a dead zone of the whole half leaves no steps to
    // divide by, and 0 is expected.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScaleJoystickAxis(c.position, c.minimum, c.maximum, c.deadZone, c.range), c.value);
    }
}

}  // namespace
}  // namespace plumora
