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
// source reads a joystick number that has none.
TEST_F(SdlJoystickDevices, WithNoDeviceOpenTheSourceLooksAFewTimesASecondNotAtEveryReading) {
    TVirtualJoystick held;
    ASSERT_TRUE(held.Ok()) << SDL_GetError();
    constexpr int kNone = 1;  // no device there: the source opens nothing
    bool judged = false;
    // Two readings close together, each time a new value set between
    // them: the second must not look. A reading that came late (a busy
    // machine) cannot tell; the next try can.
    for (Sint16 value = 1000; value < 6000 && !judged; value += 1000) {
        ASSERT_FALSE(Source.Read(kNone, Reading));  // may look, as it is due
        const Uint64 readAt = SDL_GetTicks64();
        held.SetAxis(0, value);
        ASSERT_FALSE(Source.Read(kNone, Reading));
        if (SDL_GetTicks64() - readAt > 150) continue;
        EXPECT_NE(held.AxisAsRefreshed(0), value) << "the source looked at a reading right after another";
        judged = true;
    }
    ASSERT_TRUE(judged) << "no two readings came within 150 ms of each other";
    // A third of a second later it looks again.
    held.SetAxis(0, 7000);
    std::this_thread::sleep_for(std::chrono::milliseconds(330));
    ASSERT_FALSE(Source.Read(kNone, Reading));
    EXPECT_EQ(held.AxisAsRefreshed(0), 7000) << "the source did not look again";
}

}  // namespace
}  // namespace plumora
