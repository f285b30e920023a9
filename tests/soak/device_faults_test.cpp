// Devices that are missing or go away: no sound device, no joystick, and a
// joystick pulled out while a direction or the button is held.

#include <QCoreApplication>
#include <QElapsedTimer>

#include <memory>
#include <ostream>
#include <string>

#include "bird.h"
#include "worms.h"
#include "game_window.h"
#include "scoped_env.h"
#include "input.h"
#include "sdl_devices_start.h"
#include "sdl_joystick.h"

namespace plumora::test {
namespace {

// The sound driver is one that does not exist, so the device cannot open.
class NoSoundDevice : public GameWindowTest {
protected:
    // Made before SetUp builds the window, gone after the window is.
    TScopedEnv Driver_{"SDL_AUDIODRIVER", "plumora-no-such-driver"};
};

TEST_F(NoSoundDevice, GameRunsSilentlyAndStillStartsItsSounds) {
    // The sound starts after the first frame, and finds no device.
    StartSdlDevices(Form().DXInput1(), Form().DXSound1());
    QElapsedTimer waited;
    waited.start();
    while (Form().DXSound1().Initialized() && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_FALSE(Form().DXSound1().Initialized()) << "the sound device opened after all";

    // The bird right over the first worm: eating it queues the eat sound.
    const double wormY = GameState.Worm1->Y;
    Set("Worm1.X", 200);
    Set("Tiger1.X", -100);
    Set("Tiger2.X", -200);
    Set("Bird.X", 200 - 29);
    Set("Bird.Y", wormY - 28);
    const auto out = Session().Execute("tick");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(GameState.WormsEaten, 1);
    EXPECT_NE(out.front().find("\"zdech\""), std::string::npos) << out.front();
    EXPECT_EQ(Form().DXWaveList1().FindWave("zdech").PlayCount(), 1);

    const long long before = Session().TicksRun();
    for (int i = 0; i < 200; ++i) Tick(i % 2 ? "RF" : "D");
    EXPECT_EQ(Session().TicksRun(), before + 200);
}

using NoJoystick = GameWindowTest;

TEST_F(NoJoystick, KeyboardAloneDrivesTheBird) {
    TJoystickReading reading;
    if (TSdlJoystickSource().Read(0, reading)) GTEST_SKIP() << "a joystick is attached to this machine";
    ASSERT_NE(Form().DXInput1().JoystickSource(), nullptr);

    Set("Bird.X", 300);
    Set("Bird.Y", 200);
    Tick();
    EXPECT_EQ(Form().DXInput1().InputStates(), 0u) << "input without a key or a joystick";
    EXPECT_EQ(GameState.Bird->X, 300);
    Tick("L");
    EXPECT_EQ(Form().DXInput1().InputStates(), StateLeft);
    EXPECT_EQ(GameState.Bird->X, 297);
}

// Joystick 0, held in one position for a number of readings, then gone.
class TUnpluggedJoystick : public TJoystickSource {
public:
    TUnpluggedJoystick(TJoystickReading held, int readsBeforeUnplug) : Held_(held), Left_(readsBeforeUnplug) {}
    bool Read(int id, TJoystickReading& out) override {
        if (id != 0 || Left_ <= 0) return false;
        --Left_;
        out = Held_;
        return true;
    }

private:
    TJoystickReading Held_;
    int Left_;
};

struct TUnplugCase {
    const char* Name;
    int X, Y;
    uint32_t Buttons;
    TDXInputStates Expected;
    double StepX, StepY;  // the bird's move per tick while held
};

// Test names and failure messages show the case by its name.
void PrintTo(const TUnplugCase& c, std::ostream* os) { *os << c.Name; }


class JoystickUnpluggedWhileHeld : public GameWindowTest, public ::testing::WithParamInterface<TUnplugCase> {};

TEST_P(JoystickUnpluggedWhileHeld, HeldInputStopsAtOnce) {
    const TUnplugCase& c = GetParam();
    constexpr int kHeldTicks = 4;
    TJoystickReading held;
    held.X = c.X;
    held.Y = c.Y;
    held.Buttons = c.Buttons;
    Form().DXInput1().SetJoystickSource(std::make_unique<TUnpluggedJoystick>(held, kHeldTicks));

    Set("Bird.X", 300);
    Set("Bird.Y", 200);
    for (int i = 1; i <= kHeldTicks; ++i) {
        Tick();
        EXPECT_EQ(Form().DXInput1().InputStates(), c.Expected) << "held tick " << i;
        EXPECT_EQ(GameState.Bird->X, 300 + i * c.StepX) << "held tick " << i;
        EXPECT_EQ(GameState.Bird->Y, 200 + i * c.StepY) << "held tick " << i;
    }
    // Pulled out: the very next tick reads nothing and the bird stays.
    for (int i = 1; i <= 3; ++i) {
        Tick();
        EXPECT_EQ(Form().DXInput1().InputStates(), 0u) << "tick " << i << " after the unplug";
        EXPECT_EQ(GameState.Bird->X, 300 + kHeldTicks * c.StepX) << "tick " << i << " after the unplug";
        EXPECT_EQ(GameState.Bird->Y, 200 + kHeldTicks * c.StepY) << "tick " << i << " after the unplug";
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, JoystickUnpluggedWhileHeld,
                         ::testing::Values(TUnplugCase{"Left", 0, 32767, 0, StateLeft, -3, 0},
                                           TUnplugCase{"Right", 65535, 32767, 0, StateRight, 3, 0},
                                           TUnplugCase{"Up", 32767, 0, 0, StateUp, 0, -3},
                                           TUnplugCase{"Down", 32767, 65535, 0, StateDown, 0, 3},
                                           TUnplugCase{"Fire", 32767, 32767, 1, StateButton1, 0, 0},
                                           TUnplugCase{"LeftAndFire", 0, 32767, 1, StateLeft | StateButton1, -3,
                                                       0}),
                         [](const ::testing::TestParamInfo<TUnplugCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace plumora::test
