/*
 * Checks how TSdlJoystickSource turns the state of SDL devices into readings, and which input
 * states TDXInput makes of them. A test plugs in virtual devices, sets their axes, buttons or hat,
 * then either reads the fixture's Source directly or polls a TDXInput that was given a source of
 * its own. Each expectation follows a new Read or PollInput, which is what brings in the changes
 * made to the device. Two tests do without the fixture, because they check what happens as SDL's
 * joystick subsystem starts or is released.
 */
#include "sdl_joystick.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include <string>
#include <vector>

#include "scoped_env.h"
#include "sdl_side_effects.h"
#include "input.h"
#include "sdl_subsystem.h"
#include "sdl_joystick_fixture.h"

namespace plumora {
namespace {

using test::TVirtualJoystick;

// gtest builds a new fixture for each test, so the subsystem, Source and Reading are not carried
// over from one test to the next.
class SdlJoystickTest : public test::SdlJoystickFixture {};

// Both an unused number and a negative one must give false.
TEST_F(SdlJoystickTest, NoJoystickReadsAsAbsent) {
    EXPECT_FALSE(Source.Read(0, Reading));
    EXPECT_FALSE(Source.Read(-1, Reading));
}

// The position is SDL's value plus 32768: -32768 gives 0, 0 gives 32768, 8000 gives 40768 and
// 32767 gives 65535.
TEST_F(SdlJoystickTest, AxesComeAsZeroTo65535WithTheCentreAtHalf) {
    TVirtualJoystick stick;
    ASSERT_TRUE(stick.Ok()) << SDL_GetError();
    struct Case {
        const char* name;
        Sint16 sdl;
        int position;
        // What ScaleJoystickAxis makes of the position when called with 50 and 1000; a small
        // offset such as 8000 still gives 0.
        int scaled;
    } cases[] = {
        {"centre", 0, 32768, 0},
        {"lowest", -32768, 0, -1000},
        {"highest", 32767, 65535, 1000},
        {"a little off the centre", 8000, 40768, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stick.SetAxis(0, c.sdl);
        stick.SetAxis(1, c.sdl);
        ASSERT_TRUE(Source.Read(0, Reading));
        EXPECT_EQ(Reading.XMin, 0);
        EXPECT_EQ(Reading.XMax, 65535);
        EXPECT_EQ(Reading.X, c.position);
        EXPECT_EQ(ScaleJoystickAxis(Reading.X, Reading.XMin, Reading.XMax, 50, 1000), c.scaled);
        EXPECT_EQ(Reading.YMax, 65535);
        EXPECT_EQ(Reading.Y, c.position);
    }
}

// Button n is bit n: 0 and 3 held give 1 + 8 = 0b1001. Releasing button 0 leaves 0b1000, so a
// reading replaces the bits of the one before and doesn't add to them.
TEST_F(SdlJoystickTest, ButtonsComeAsBits) {
    TVirtualJoystick stick;
    ASSERT_TRUE(stick.Ok()) << SDL_GetError();
    stick.SetButton(0, true);
    stick.SetButton(3, true);
    ASSERT_TRUE(Source.Read(0, Reading));
    EXPECT_EQ(Reading.Buttons, 0b1001u);
    stick.SetButton(0, false);
    ASSERT_TRUE(Source.Read(0, Reading));
    EXPECT_EQ(Reading.Buttons, 0b1000u);
}

TEST_F(SdlJoystickTest, JoysticksPluggedInOrOutArePickedUp) {
    EXPECT_FALSE(Source.Read(0, Reading));
    {
        // Both sticks live only in this block. The second is not unplugged by a call, so the
        // reading after the block relies on its end to remove it.
        TVirtualJoystick first;
        ASSERT_TRUE(first.Ok()) << SDL_GetError();
        first.SetAxis(0, -32768);
        ASSERT_TRUE(Source.Read(0, Reading)) << "plugged in while running";
        EXPECT_EQ(Reading.X, 0);

        TVirtualJoystick second;
        ASSERT_TRUE(second.Ok()) << SDL_GetError();
        second.SetAxis(0, 32767);
        ASSERT_TRUE(Source.Read(0, Reading));
        EXPECT_EQ(Reading.X, 0) << "joystick 0 is still the first one";
        ASSERT_TRUE(Source.Read(1, Reading));
        EXPECT_EQ(Reading.X, 65535);

        // Numbers are places in the list, not fixed to a device: the second stick moves from 1 to
        // 0, and 1 becomes absent.
        first.Unplug();
        ASSERT_TRUE(Source.Read(0, Reading)) << "the second one is joystick 0 now";
        EXPECT_EQ(Reading.X, 65535);
        EXPECT_FALSE(Source.Read(1, Reading));
    }
    EXPECT_FALSE(Source.Read(0, Reading)) << "unplugged";
    TVirtualJoystick again;
    ASSERT_TRUE(again.Ok()) << SDL_GetError();
    EXPECT_TRUE(Source.Read(0, Reading)) << "plugged in again";
}

// The stick is plugged in after the input component got its source, and the first poll must find
// it. Axis 1 at its lowest is up. After unplugging, the next poll must clear both states and not
// keep the last ones.
TEST_F(SdlJoystickTest, TheInputComponentReadsItThroughSdl) {
    TDXInput input;
    input.SetJoystickSource(std::make_unique<TSdlJoystickSource>());
    TVirtualJoystick stick;
    ASSERT_TRUE(stick.Ok()) << SDL_GetError();
    stick.SetAxis(1, -32768);
    stick.SetButton(0, true);
    input.PollInput();
    EXPECT_EQ(input.InputStates(), StateUp | StateButton1);
    stick.Unplug();
    input.PollInput();
    EXPECT_EQ(input.InputStates(), 0u);
}

// Started later (as the program does, once its first frame is on the
// screen): the source starts nothing of SDL's joystick subsystem until
// Start, not even when read (the game reads it in its first frame); until
// it has started the joystick reads as absent, then as it is.
TEST_F(SdlJoystickTest, ASourceStartedLaterReadsTheJoystickOnceStarted) {
    TVirtualJoystick stick;
    ASSERT_TRUE(stick.Ok()) << SDL_GetError();
    stick.SetButton(1, true);
    TSdlJoystickSource later(TSdlStart::Later);
    // The fixture already has the subsystem running and a button is held, so false here comes from
    // the source not being started, not from a lack of devices.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(later.Read(0, Reading)) << "read before it was started";
    // Gives a start wrongly set off by the readings time to show before the check.
    SDL_Delay(50);
    EXPECT_FALSE(later.Available()) << "started by a reading";
    later.Start();
    bool read = false;
    // The start may take effect some time after Start returns, so this tries up to 500 times, 10
    // ms apart, about 5 seconds in all.
    for (int attempt = 0; attempt < 500 && !read; ++attempt) {
        read = later.Read(0, Reading);
        if (!read) SDL_Delay(10);
    }
    ASSERT_TRUE(read) << "never started";
    EXPECT_TRUE(later.Available());
    // Button 1 is bit 1, which is 2.
    EXPECT_EQ(Reading.Buttons, 2u);
}

// A pad laid out unlike the raw order: its south face button is button 3,
// its left stick axes 2 and 3, its d-pad hat 0; button 0 is its east face
// button and axes 0 and 1 its triggers.
constexpr int PadAxes = 4, PadButtons = 8, PadHats = 1;
// The mapping is tied to this identity. A virtual device made without it, even with the same axes,
// buttons and hat, is read raw.
constexpr Uint16 PadVendor = 0x1209, PadProduct = 0x7e57;
// An SDL mapping line: the GUID, a name, then pairs of control and source. b3 is button 3, a2 is
// axis 2, and h0.4 is hat 0 with bit 4, down.
std::string PadMapping(const std::string& guid) {
    return guid + ",Plumora test pad,a:b3,b:b0,x:b1,y:b2,start:b7,leftx:a2,lefty:a3,lefttrigger:a0,righttrigger:a1,"
                  "dpup:h0.1,dpright:h0.2,dpdown:h0.4,dpleft:h0.8,";
}

// How each control of the pad reads, and what the game makes of it.
struct TPadCase {
    const char* name;
    // Applied to a pad at rest, so it sets only what the case is about.
    std::function<void(TVirtualJoystick&)> set;
    TDXInputStates states;
};

// Shared by the tests that hand SDL the mapping in different ways. The mapping must be known and
// the pad must be the joystick that the input reads.
void ExpectPadReadsAsAController(TVirtualJoystick& pad, TDXInput& input) {
    const TPadCase cases[] = {
        {"at rest", [](TVirtualJoystick&) {}, 0},
        {"left stick left", [](TVirtualJoystick& p) { p.SetAxis(2, -32768); }, StateLeft},
        {"left stick down", [](TVirtualJoystick& p) { p.SetAxis(3, 32767); }, StateDown},
        {"left stick less than halfway", [](TVirtualJoystick& p) { p.SetAxis(2, 12000); }, 0},
        {"d-pad up", [](TVirtualJoystick& p) { p.SetHat(SDL_HAT_UP); }, StateUp},
        {"d-pad right", [](TVirtualJoystick& p) { p.SetHat(SDL_HAT_RIGHT); }, StateRight},
        {"d-pad down and left", [](TVirtualJoystick& p) { p.SetHat(SDL_HAT_LEFTDOWN); }, StateDown | StateLeft},
        {"south face button fires", [](TVirtualJoystick& p) { p.SetButton(3, true); }, StateButton1},
        {"east face button: nothing", [](TVirtualJoystick& p) { p.SetButton(0, true); }, 0},
        {"start: nothing", [](TVirtualJoystick& p) { p.SetButton(7, true); }, 0},
        {"triggers: nothing", [](TVirtualJoystick& p) {
             // Read raw, axes 0 and 1 at full would be right and down; 0 shows that the mapping is
             // in use.
             p.SetAxis(0, 32767);
             p.SetAxis(1, 32767);
         }, 0},
    };
    for (const TPadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts all controls back to rest, or a case would inherit the one before: the d-pad's up
        // would still be held in later cases.
        for (int axis = 0; axis < PadAxes; ++axis) pad.SetAxis(axis, 0);
        for (int button = 0; button < PadButtons; ++button) pad.SetButton(button, false);
        pad.SetHat(SDL_HAT_CENTERED);
        c.set(pad);
        input.PollInput();
        EXPECT_EQ(input.InputStates(), c.states);
    }
}

TEST_F(SdlJoystickTest, APadTheMappingDatabaseKnowsIsReadThroughIt) {
    TVirtualJoystick pad(PadAxes, PadButtons, PadHats, PadVendor, PadProduct);
    ASSERT_TRUE(pad.Ok()) << SDL_GetError();
    // The GUID comes from the plugged-in pad, so the mapping can only be added after it. SDL
    // returns 1 for a new mapping, 0 for an updated one and -1 on error, so a mapping already
    // known passes too.
    ASSERT_GE(SDL_GameControllerAddMapping(PadMapping(pad.Guid()).c_str()), 0) << SDL_GetError();
    TDXInput input;
    input.SetJoystickSource(std::make_unique<TSdlJoystickSource>());
    ExpectPadReadsAsAController(pad, input);
}

TEST(SdlControllerConfigTest, TheUsersOwnMappingsComeFromTheEnvironment) {
    // SDL reads the variable when it starts, so the mapping names the pad by
    // the identity SDL will give it: the virtual bus (0x00ff), the vendor and
    // product, the virtual driver's mark 'v' (a name checksum is not needed).
    char guid[33];
    // Vendor and product go in low byte first: 0x1209 becomes 0912 and 0x7e57 becomes 577e. The
    // result is 32 hex digits, which with the closing zero fill the buffer exactly.
    std::snprintf(guid, sizeof guid, "ff000000%02x%02x0000%02x%02x000000007600", PadVendor & 0xff, PadVendor >> 8,
                  PadProduct & 0xff, PadProduct >> 8);
    // Must stay above the subsystem: set after SDL has started, the variable would not be read.
    test::TScopedEnv config("SDL_GAMECONTROLLERCONFIG", PadMapping(guid).c_str());
    TSdlSubsystem sdl{SDL_INIT_JOYSTICK};
    ASSERT_TRUE(sdl.Ok()) << SDL_GetError();
    if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real joystick is attached";
    TVirtualJoystick pad(PadAxes, PadButtons, PadHats, PadVendor, PadProduct);
    ASSERT_TRUE(pad.Ok()) << SDL_GetError();
    TDXInput input;
    input.SetJoystickSource(std::make_unique<TSdlJoystickSource>());
    ExpectPadReadsAsAController(pad, input);
}

// The same shape as the mapped pad but without its vendor and product, so the pad's mapping must
// not apply to it.
TEST_F(SdlJoystickTest, AJoystickTheDatabaseDoesNotKnowKeepsTheRawAxesAndButtons) {
    TVirtualJoystick stick(PadAxes, PadButtons, PadHats);
    ASSERT_TRUE(stick.Ok()) << SDL_GetError();
    TDXInput input;
    input.SetJoystickSource(std::make_unique<TSdlJoystickSource>());
    stick.SetAxis(0, -32768);
    stick.SetAxis(3, 32767);  // no direction: only axes 0 and 1 are read
    stick.SetButton(0, true);
    stick.SetHat(SDL_HAT_DOWN);  // a hat means nothing without a mapping
    input.PollInput();
    EXPECT_EQ(input.InputStates(), StateLeft | StateButton1);
}

TEST_F(SdlJoystickTest, PadsAndRawJoysticksArePickedUpAsTheyArePluggedInAndOut) {
    TVirtualJoystick pad(PadAxes, PadButtons, PadHats, PadVendor, PadProduct);
    ASSERT_TRUE(pad.Ok()) << SDL_GetError();
    ASSERT_GE(SDL_GameControllerAddMapping(PadMapping(pad.Guid()).c_str()), 0) << SDL_GetError();
    TVirtualJoystick stick;
    ASSERT_TRUE(stick.Ok()) << SDL_GetError();
    // The two devices are set so that the states tell which one is read and how: up alone is the
    // pad through its mapping, while button 0 would fire if it were read raw.
    pad.SetHat(SDL_HAT_UP);
    pad.SetButton(0, true);  // not the pad's fire button
    stick.SetButton(0, true);
    stick.SetAxis(0, 32767);

    TDXInput input;

    input.SetJoystickSource(std::make_unique<TSdlJoystickSource>());
    input.PollInput();
    EXPECT_EQ(input.InputStates(), StateUp) << "joystick 0 is the pad";
    pad.Unplug();
    input.PollInput();
    EXPECT_EQ(input.InputStates(), StateRight | StateButton1) << "the raw joystick is joystick 0 now";
    stick.Unplug();
    input.PollInput();
    EXPECT_EQ(input.InputStates(), 0u);

    // The mapping is not added again; button 3 counts as fire only if SDL still matches it to this
    // pad.
    TVirtualJoystick again(PadAxes, PadButtons, PadHats, PadVendor, PadProduct);  // the same pad plugged in again
    ASSERT_TRUE(again.Ok()) << SDL_GetError();
    again.SetButton(3, true);
    input.PollInput();
    EXPECT_EQ(input.InputStates(), StateButton1) << "known by its mapping again";
}

// Without the fixture, since its own hold on the joystick subsystem would keep it running and the
// last check would fail.
TEST(SdlTest, JoysticksTakeNoSignalsAndOpenNoWindow) {
    const struct sigaction before = test::SigintHandling();
    {
        TSdlJoystickSource source;
        TJoystickReading reading;
        // The result is ignored: with or without a device, reading must leave signals and video
        // alone.
        source.Read(0, reading);
        test::ExpectNoSignalsTakenAndNoVideo(before);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_JOYSTICK), 0u) << "released with its source";
}

}  // namespace
}  // namespace plumora
