// The SDL joystick source over several devices and large ones: a raw
// joystick's buttons up to the 32nd, a device read by its place in the
// system's list when the devices before it go, and how often the source
// looks for devices while it has none open.
#include "sdl_joystick.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "input.h"
#include "sdl_subsystem.h"
#include "sdl_joystick_fixture.h"
#include "virtual_joystick.h"

namespace plumora {
namespace {

using test::TVirtualJoystick;

class SdlJoystickDevices : public test::SdlJoystickFixture {};

// Buttons 1 to 32 are bits 0 to 31; a joystick with more has the others
// read as nothing.
TEST_F(SdlJoystickDevices, ARawJoysticksButtonsUpToThe32ndAreRead) {
    TVirtualJoystick stick(3, 40);
    ASSERT_TRUE(stick.Ok()) << SDL_GetError();
    const struct {
        const char* Why;
        int Button;  // SDL's number, from 0
        uint32_t Bits;
    } cases[] = {
        {"the first", 0, 1u},
        {"the 31st", 30, 1u << 30},
        {"the 32nd", 31, 1u << 31},
        {"the 33rd: nothing", 32, 0},
        {"the 40th: nothing", 39, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        stick.SetButton(c.Button, true);
        ASSERT_TRUE(Source.Read(0, Reading));
        EXPECT_EQ(Reading.Buttons, c.Bits);
        stick.SetButton(c.Button, false);
    }
}

// Joystick n is the n-th device of the system's list: when one before it
// is pulled out, the device after it takes its number and is read there.
TEST_F(SdlJoystickDevices, AJoystickIsReadByItsPlaceInTheListWhenTheOnesBeforeItGo) {
    TVirtualJoystick first, second, third;
    ASSERT_TRUE(first.Ok() && second.Ok() && third.Ok()) << SDL_GetError();
    first.SetAxis(0, -32768);
    second.SetAxis(0, 0);
    third.SetAxis(0, 32767);
    ASSERT_TRUE(Source.Read(1, Reading));
    EXPECT_EQ(Reading.X, 32768) << "joystick 1 is the second";
    ASSERT_TRUE(Source.Read(2, Reading));
    EXPECT_EQ(Reading.X, 65535) << "joystick 2 is the third";

    first.Unplug();
    ASSERT_TRUE(Source.Read(1, Reading));
    EXPECT_EQ(Reading.X, 65535) << "joystick 1 is the third now";
    ASSERT_TRUE(Source.Read(0, Reading));
    EXPECT_EQ(Reading.X, 32768) << "joystick 0 is the second now";
    EXPECT_FALSE(Source.Read(2, Reading));
}

// With no device of its own open, the source looks for devices plugged in
// a few times a second, not at every reading (each look costs the system
// calls of SDL's device watch). A look is SDL's update of every open
// device, so it shows in a device that the test holds open itself while the
// source reads a joystick number that has none. The readings come at the
// moments of a clock of the test's own.
TEST_F(SdlJoystickDevices, WithNoDeviceOpenTheSourceLooksAFewTimesASecondNotAtEveryReading) {
    TVirtualJoystick held;
    ASSERT_TRUE(held.Ok()) << SDL_GetError();
    uint64_t nowMs = 10'000;
    Source.NowMs = [&] { return nowMs; };
    constexpr int kNone = 1;  // no device there: the source opens nothing
    held.SetAxis(0, 500);
    ASSERT_FALSE(Source.Read(kNone, Reading));
    EXPECT_EQ(held.AxisAsRefreshed(0), 500) << "the first reading did not look";
    const struct {
        const char* Why;
        uint64_t AtMs;
        bool Looks;
    } readings[] = {
        {"at once after the first", 10'000, false},
        {"a frame later", 10'016, false},
        {"just under a quarter of a second after the look", 10'249, false},
        {"a quarter of a second after it", 10'250, true},
        {"right after that look", 10'251, false},
        {"seconds later", 15'000, true},
    };
    Sint16 value = 1000;
    for (const auto& r : readings) {
        SCOPED_TRACE(r.Why);
        nowMs = r.AtMs;
        value = Sint16(value + 1000);
        held.SetAxis(0, value);
        ASSERT_FALSE(Source.Read(kNone, Reading));
        EXPECT_EQ(held.AxisAsRefreshed(0) == value, r.Looks) << "the axis reads " << held.AxisAsRefreshed(0);
    }
}

// Without a clock of its own the source times its looks by SDL's: a reading
// a third of a second after a look looks again (however much later a busy
// machine lets it come).
TEST_F(SdlJoystickDevices, WithNoDeviceOpenTheSourceLooksAgainOnSdlsClock) {
    TVirtualJoystick held;
    ASSERT_TRUE(held.Ok()) << SDL_GetError();
    constexpr int kNone = 1;
    ASSERT_FALSE(Source.Read(kNone, Reading));
    held.SetAxis(0, 7000);
    std::this_thread::sleep_for(std::chrono::milliseconds(330));
    ASSERT_FALSE(Source.Read(kNone, Reading));
    EXPECT_EQ(held.AxisAsRefreshed(0), 7000) << "the source did not look again";
}

}  // namespace
}  // namespace plumora
