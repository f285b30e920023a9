/*
 * Checks the joystick source against virtual devices attached through SDL, from the raw axis and
 * button values up to the states the input component reports. The fixture keeps SDL's joystick
 * subsystem open, which the virtual devices need, and skips its tests when a real joystick would
 * shift the device numbers. Each test changes a device and then reads again, because SDL applies
 * virtual values only when it updates its joysticks. The last test does without the fixture so
 * that it can see the subsystem being released.
 */
#include "shell/platform/sdl_joystick.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "sdl_side_effects.h"
#include "shell/platform/input.h"
#include "shell/platform/sdl_subsystem.h"

namespace plumora {
namespace {

// A joystick the test plugs in and out through SDL's virtual devices, seen by
// the source exactly as a real one would be.
class TVirtualJoystick {
public:
    TVirtualJoystick() {
        // Three axes, four buttons and no hats. A negative index means the attach failed; the
        // handle then stays null and Ok() reports it.
        Index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 3, 4, 0);
        if (Index_ >= 0) {
            // The instance ID stays with the device while its index shifts as others come and go,
            // so Unplug() searches by it.
            Instance_ = SDL_JoystickGetDeviceInstanceID(Index_);
            Handle_ = SDL_JoystickOpen(Index_);
        }
    }
    ~TVirtualJoystick() { Unplug(); }
    // A copy would close the same SDL handle a second time.
    TVirtualJoystick(const TVirtualJoystick&) = delete;
    TVirtualJoystick& operator=(const TVirtualJoystick&) = delete;

    bool Ok() const { return Handle_ != nullptr; }
    void SetAxis(int axis, Sint16 value) { SDL_JoystickSetVirtualAxis(Handle_, axis, value); }
    void SetButton(int button, bool down) { SDL_JoystickSetVirtualButton(Handle_, button, down ? 1 : 0); }
    void Unplug() {
        // The null handle marks a stick already unplugged, so the destructor does nothing after an
        // explicit Unplug().
        if (!Handle_) return;
        SDL_JoystickClose(Handle_);
        Handle_ = nullptr;
        // Its device index may have moved since it was plugged in.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == Instance_) SDL_JoystickDetachVirtual(i);
    }

private:
    int Index_ = -1;
    SDL_JoystickID Instance_ = -1;
    SDL_Joystick* Handle_ = nullptr;
};

class SdlJoystickTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Sdl.Ok()) << SDL_GetError();
        ASSERT_TRUE(Source.Available());
        // Real devices of the machine would come first in the system's list.
        if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real joystick is attached";
    }
    // Declared before Source, so it is destroyed after it and the subsystem outlasts the source.
    TSdlSubsystem Sdl{SDL_INIT_JOYSTICK};  // to plug virtual devices in
    TSdlJoystickSource Source;
    TJoystickReading Reading;
};

TEST_F(SdlJoystickTest, NoJoystickReadsAsAbsent) {
    EXPECT_FALSE(Source.Read(0, Reading));
    EXPECT_FALSE(Source.Read(-1, Reading));
}

// A position is the SDL value plus 32768, so 8000 becomes 40768. That is about a quarter of the
// way out from the centre and still has to scale to 0.
TEST_F(SdlJoystickTest, AxesComeAsZeroTo65535WithTheCentreAtHalf) {
    TVirtualJoystick stick;
    ASSERT_TRUE(stick.Ok()) << SDL_GetError();
    struct Case {
        const char* name;
        Sint16 sdl;
        int position;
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

TEST_F(SdlJoystickTest, ButtonsComeAsBits) {
    TVirtualJoystick stick;
    ASSERT_TRUE(stick.Ok()) << SDL_GetError();
    stick.SetButton(0, true);
    stick.SetButton(3, true);
    ASSERT_TRUE(Source.Read(0, Reading));
    EXPECT_EQ(Reading.Buttons, 0b1001u);
    // The second read has to drop bit 0, which shows that buttons are not gathered up from one
    // read to the next.
    stick.SetButton(0, false);
    ASSERT_TRUE(Source.Read(0, Reading));
    EXPECT_EQ(Reading.Buttons, 0b1000u);
}

TEST_F(SdlJoystickTest, JoysticksPluggedInOrOutArePickedUp) {
    EXPECT_FALSE(Source.Read(0, Reading));
    {
        TVirtualJoystick first;
        ASSERT_TRUE(first.Ok()) << SDL_GetError();
        // The two sticks are held at opposite ends, so X tells which device answered: 0 for the
        // first, 65535 for the second.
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

TEST_F(SdlJoystickTest, TheInputComponentReadsItThroughSdl) {
    TDXInput input;  // opens the system's joysticks itself
    TVirtualJoystick stick;
    ASSERT_TRUE(stick.Ok()) << SDL_GetError();
    stick.SetAxis(1, -32768);
    stick.SetButton(0, true);
    input.PollInput();
    // Axis 0 was never moved and rests at the centre, so no left or right state joins the two
    // expected ones.
    EXPECT_EQ(input.InputStates(), StateUp | StateButton1);
    stick.Unplug();
    input.PollInput();
    // Losing the stick has to clear the states; otherwise the last direction and button would stay
    // held.
    EXPECT_EQ(input.InputStates(), 0u);
}

TEST(SdlTest, JoysticksTakeNoSignalsAndOpenNoWindow) {
    const struct sigaction before = testing::SigintHandling();
    {
        TSdlJoystickSource source;
        TJoystickReading reading;
        // The result is ignored because a real joystick may or may not be attached here.
        source.Read(0, reading);
        testing::ExpectNoSignalsTakenAndNoVideo(before);
    }
    // Checked after the source's scope has ended. Inside the fixture its own subsystem would keep
    // this from being 0.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_JOYSTICK), 0u) << "released with its source";
}

}  // namespace
}  // namespace plumora
