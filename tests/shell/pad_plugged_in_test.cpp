// A pad or joystick plugged in while the game runs: the game's window,
// shown, starts SDL's joystick subsystem a moment after its first frame;
// from then on a device plugged in moves the bird at the next frames, one
// pulled out stops counting at once, and one plugged in again counts again.
// The devices are SDL's virtual ones, seen by the game as real ones are.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bird.h"
#include "engine.h"
#include "event_loop.h"
#include "form_fixture.h"
#include "input.h"
#include "sdl_joystick.h"
#include "sdl_subsystem.h"
#include "virtual_joystick.h"

namespace plumora {
namespace {

using test::FormTest;
using test::RunEventsUntil;
using test::TVirtualJoystick;

// A pad laid out unlike the raw order, known to SDL through a mapping: its
// south face button is button 3, its left stick axes 2 and 3, its d-pad
// hat 0.
constexpr int PadAxes = 4, PadButtons = 8, PadHats = 1;
constexpr Uint16 PadVendor = 0x1209, PadProduct = 0x7e58;
std::string PadMapping(const std::string& guid) {
    return guid + ",Plumora test pad,a:b3,b:b0,x:b1,y:b2,start:b7,leftx:a2,lefty:a3,lefttrigger:a0,righttrigger:a1,"
                  "dpup:h0.1,dpright:h0.2,dpdown:h0.4,dpleft:h0.8,";
}

class PadPluggedIn : public FormTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Sdl.Ok()) << SDL_GetError();
        // Real devices of the machine would come first in the system's list.
        if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real joystick is attached";
        FormTest::SetUp();
        ShowActive();
        // The game started: its first frames on the screen, and a moment
        // later its joystick subsystem (a busy machine may take its time).
        auto* source = dynamic_cast<TSdlJoystickSource*>(Form->DXInput1().JoystickSource());
        ASSERT_NE(source, nullptr) << "the game reads no joystick through SDL";
        ASSERT_TRUE(RunEventsUntil(
            [&] {
                Form->DXTimer1().Fire();
                return source->Available();
            },
            20000))
            << "the game did not start its joystick subsystem";
        GameState.Bird->X = 300;
        GameState.Bird->Y = 200;
        Tick();
        ASSERT_EQ(Form->DXInput1().InputStates(), 0u) << "input before any device is plugged in";
    }

    // One frame of the game, as its timer gives it.
    void Tick() {
        Form->DXTimer1().Fire();
        test::RunEventsFor(1);
    }

    // Frames until the game reads `states`; a device may take a moment to
    // be found, as a real one does. Whether it did within 5 s.
    bool TickUntilTheGameReads(TDXInputStates states) {
        return RunEventsUntil(
            [&] {
                Tick();
                return Form->DXInput1().InputStates() == states;
            },
            5000);
    }

    // The bird moves by `dx`, `dy` at each of a few frames.
    void ExpectTheBirdToMove(double dx, double dy) {
        for (int frame = 1; frame <= 3; ++frame) {
            const double x = GameState.Bird->X, y = GameState.Bird->Y;
            Tick();
            EXPECT_EQ(GameState.Bird->X, x + dx) << "frame " << frame;
            EXPECT_EQ(GameState.Bird->Y, y + dy) << "frame " << frame;
        }
    }

    TSdlSubsystem Sdl{SDL_INIT_JOYSTICK};  // to plug virtual devices in
};

TEST_F(PadPluggedIn, AJoystickPluggedInMovesTheBirdAndStopsWhenPulledOut) {
    {
        TVirtualJoystick stick;
        ASSERT_TRUE(stick.Ok()) << SDL_GetError();
        stick.SetAxis(0, -32768);  // left
        ASSERT_TRUE(TickUntilTheGameReads(StateLeft)) << "the joystick plugged in was not picked up";
        ExpectTheBirdToMove(-3, 0);

        stick.Unplug();
        Tick();
        EXPECT_EQ(Form->DXInput1().InputStates(), 0u) << "the frame after the joystick was pulled out";
        ExpectTheBirdToMove(0, 0);
    }
    // Plugged in again, pushed down this time, with the button.
    TVirtualJoystick again;
    ASSERT_TRUE(again.Ok()) << SDL_GetError();
    again.SetAxis(1, 32767);
    again.SetButton(0, true);
    ASSERT_TRUE(TickUntilTheGameReads(StateDown | StateButton1)) << "plugged in again, not picked up";
    ExpectTheBirdToMove(0, 3);
    EXPECT_EQ(GameState.DroppingFalling, 1) << "the button fires";
}

TEST_F(PadPluggedIn, APadTheMappingDatabaseKnowsIsReadThroughItWhenPluggedIn) {
    TVirtualJoystick pad(PadAxes, PadButtons, PadHats, PadVendor, PadProduct);
    ASSERT_TRUE(pad.Ok()) << SDL_GetError();
    ASSERT_GE(SDL_GameControllerAddMapping(PadMapping(pad.Guid()).c_str()), 0) << SDL_GetError();
    pad.SetHat(SDL_HAT_RIGHT);
    pad.SetButton(0, true);  // the east face button: nothing
    ASSERT_TRUE(TickUntilTheGameReads(StateRight)) << "the pad plugged in was not picked up";
    ExpectTheBirdToMove(3, 0);
    pad.SetHat(SDL_HAT_CENTERED);
    pad.SetAxis(3, -32768);  // the left stick up
    Tick();
    EXPECT_EQ(Form->DXInput1().InputStates(), StateUp);
    ExpectTheBirdToMove(0, -3);
}

}  // namespace
}  // namespace plumora
