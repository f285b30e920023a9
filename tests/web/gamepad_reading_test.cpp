// A pad of the page's Gamepad API as the game's joystick 0: through the
// input component, with its 50 % dead zone, as the game reads it.
#include "gamepad_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace plumora {
namespace {

// Feeds fixed pad states through ReadingOfPad and a real TDXInput and compares the directions and
// buttons that come out. StatesOf joins the two: it hands a new input component a TScriptedPad,
// polls once and returns the states, so no case inherits anything from the one before. The last
// test leaves the input out and checks the raw axis and button numbers.
class TScriptedPad final : public TJoystickSource {
public:
    explicit TScriptedPad(const TPadState& pad) : Pad(pad) {}
    bool Read(int id, TJoystickReading& out) override {
        if (id != 0) return false;
        out = ReadingOfPad(Pad);
        return true;
    }
    TPadState Pad;
};

TDXInputStates StatesOf(const TPadState& pad) {
    TDXInput input;
    input.SetJoystickSource(std::make_unique<TScriptedPad>(pad));
    input.PollInput();
    return input.InputStates();
}

// Pads are filled by position: stick x, stick y, first button, then d-pad up, down, left, right.
// In the last case the stick points down-left and the d-pad up-right, and just the d-pad's
// directions may remain.
TEST(GamepadReadingTest, StickDpadAndFirstButtonAsTheGameReadsThem) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* Name;
        TPadState Pad;
        TDXInputStates States;
    } cases[] = {
        {"centred", {}, 0},
        {"stick inside the dead zone", {0.45, -0.45}, 0},
        {"stick left", {-1.0, 0}, StateLeft},
        {"stick right, past the dead zone", {0.6, 0}, StateRight},
        {"stick up", {0, -0.8}, StateUp},
        {"stick down and right", {1.0, 1.0}, StateDown | StateRight},
        {"stick beyond its range", {-7.0, 3.0}, StateLeft | StateDown},
        {"stick not a number", {nan, nan}, 0},
        {"first button", {0, 0, true}, StateButton1},
        {"d-pad up", {0, 0, false, true}, StateUp},
        {"d-pad down", {0, 0, false, false, true}, StateDown},
        {"d-pad left", {0, 0, false, false, false, true}, StateLeft},
        {"d-pad right and the button", {0, 0, true, false, false, false, true}, StateRight | StateButton1},
        {"d-pad over the stick", {-1.0, 1.0, false, true, false, false, true}, StateUp | StateRight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(StatesOf(c.Pad), c.States);
    }
}

TEST(GamepadReadingTest, AxesSpanTheWholeRange) {
    EXPECT_EQ(ReadingOfPad({-1.0, 1.0}).X, 0);
    EXPECT_EQ(ReadingOfPad({-1.0, 1.0}).Y, 65535);
    // The middle of 0 to 65535 is 32767.5, so a resting stick must come out as the upper
    // neighbour.
    EXPECT_EQ(ReadingOfPad({}).X, 32768);  // the desktop's centre
    EXPECT_EQ(ReadingOfPad({0, 0, false}).Buttons, 0u);
    EXPECT_EQ(ReadingOfPad({0, 0, true}).Buttons, 1u);
}

}  // namespace
}  // namespace plumora
