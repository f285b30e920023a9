#include "input.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>


namespace plumora {

namespace {

// Virtual-key codes of the keys the game binds.
constexpr uint8_t vkReturn = 13, vkShift = 16, vkSpace = 32;
constexpr uint8_t vkLeft = 37, vkUp = 38, vkRight = 39, vkDown = 40;
constexpr uint8_t vkH = 72, vkJ = 74, vkK = 75, vkL = 76, vkX = 88, vkZ = 90;
constexpr uint8_t vkNumpad2 = 98, vkNumpad4 = 100, vkNumpad6 = 102, vkNumpad8 = 104;
constexpr uint8_t vkF2 = 113;

constexpr TDXInputStates Bit(int state) { return TDXInputStates(1) << state; }

}  // namespace

TKeyAssigns DefaultKeyAssigns() {
    TKeyAssigns assigns{};
    assigns[isUp] = {vkK, vkUp, vkNumpad8};
    assigns[isDown] = {vkJ, vkDown, vkNumpad2};
    assigns[isLeft] = {vkH, vkLeft, vkNumpad4};
    assigns[isRight] = {vkL, vkRight, vkNumpad6};
    assigns[isButton1] = {vkZ, vkSpace, 0};
    assigns[isButton1 + 1] = {vkX, vkReturn, 0};
    assigns[isButton1 + 2] = {vkShift, 0, 0};
    assigns[isButton1 + 8] = {vkF2, 0, 0};
    return assigns;
}

int ScaleJoystickAxis(int position, int minimum, int maximum, int deadZonePercent, int range) {
    // A dead zone beyond the whole half range would flip the sign of the
    // result; 0..100 percent is what the setting can mean.
    const int64_t percent = std::clamp(deadZonePercent, 0, 100);
    const int64_t half = (int64_t(maximum) - minimum) / 2;
    const int64_t dead = percent * half / 100;
    // Measured from half the range, as the system's joystick service reports
    // positions from 0; sources with another origin shift their readings.
    const int64_t d = int64_t(position) - half;
    if (half == dead || std::llabs(d) <= dead) return 0;
    const int64_t outside = d < 0 ? d + dead : d - dead;
    return int(std::llround(double(outside) * range / double(half - dead)));
}

TDXInput::TDXInput() = default;

TDXInput::~TDXInput() = default;

void TDXInput::SetKeyDown(int virtualKey, bool down) {
    if (virtualKey < 1 || virtualKey > 255) return;
    Keys_[size_t(virtualKey)] = down;
}

bool TDXInput::KeyDown(int virtualKey) const {
    return virtualKey >= 1 && virtualKey <= 255 && Keys_[size_t(virtualKey)];
}

void TDXInput::ClearKeys() { Keys_.fill(false); }

void TDXInput::SetJoystickSource(std::unique_ptr<TJoystickSource> source) { Joystick_ = std::move(source); }

void TDXInput::PollInput() {
    TDXInputStates states = 0;
    // Without a window to ask, the program counts as being in front.
    const bool inFront = !ActiveOnly || !IsForeground || IsForeground();

    if (Keyboard.Enabled && Keyboard.BindInputStates && inFront) {
        for (int state = 0; state < InputStateCount; ++state)
            for (uint8_t key : Keyboard.Assigns[size_t(state)])
                if (key != 0 && Keys_[key]) {
                    states |= Bit(state);
                    break;
                }
    }

    Joystick.X = Joystick.Y = Joystick.Z = 0;
    TJoystickReading reading;
    if (Joystick.Enabled && Joystick.BindInputStates && inFront && Joystick_ &&
        Joystick_->Read(Joystick.ID, reading)) {
        Joystick.X = ScaleJoystickAxis(reading.X, reading.XMin, reading.XMax, Joystick.DeadZoneX, Joystick.RangeX);
        Joystick.Y = ScaleJoystickAxis(reading.Y, reading.YMin, reading.YMax, Joystick.DeadZoneY, Joystick.RangeY);
        Joystick.Z = ScaleJoystickAxis(reading.Z, reading.ZMin, reading.ZMax, Joystick.DeadZoneZ, Joystick.RangeZ);
        if (Joystick.X < 0) states |= StateLeft;
        if (Joystick.X > 0) states |= StateRight;
        if (Joystick.Y < 0) states |= StateUp;
        if (Joystick.Y > 0) states |= StateDown;
        for (int k = 1; k <= 32; ++k)
            if (reading.Buttons & (uint32_t(1) << (k - 1))) states |= Bit(isButton1 + k - 1);
    }

    // The mouse is disabled and adds nothing.
    States_ = states;
}

}  // namespace plumora
