#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace plumora {

// Logical input states 0..35 and their bits in InputStates.
enum TDXInputState : int {
    isUp = 0,
    isDown = 1,
    isLeft = 2,
    isRight = 3,
    isButton1 = 4,  // isButton1 + k - 1 for button k (1..32)
    isButton32 = 35,
};
constexpr int InputStateCount = 36;
using TDXInputStates = uint64_t;
constexpr TDXInputStates StateUp = 1u << isUp;
constexpr TDXInputStates StateDown = 1u << isDown;
constexpr TDXInputStates StateLeft = 1u << isLeft;
constexpr TDXInputStates StateRight = 1u << isRight;
constexpr TDXInputStates StateButton1 = 1u << isButton1;

// Up to three virtual-key codes for each state; 0 means no key.
using TKeyAssigns = std::array<std::array<uint8_t, 3>, InputStateCount>;
// The game's bindings: arrows, K/J/H/L, keypad 8/2/4/6, Z/Space, X/Enter, Shift, F2.
TKeyAssigns DefaultKeyAssigns();

// One reading of a joystick: each axis with the range the system reports.
struct TJoystickReading {
    int XMin = 0, XMax = 65535, X = 32767;
    int YMin = 0, YMax = 65535, Y = 32767;
    int ZMin = 0, ZMax = 65535, Z = 32767;
    uint32_t Buttons = 0;  // bit k-1 set while button k is pressed
};

// Where joystick readings come from (SDL in the program, scripted in tests).
class TJoystickSource {
public:
    virtual ~TJoystickSource() = default;
    // Reads joystick `id`; false when it is absent.
    virtual bool Read(int id, TJoystickReading& out) = 0;
};

// Scales an axis position to -range..+range with the dead zone in percent of
// the half range; 0 inside the dead zone.
int ScaleJoystickAxis(int position, int minimum, int maximum, int deadZonePercent, int range);

// The input component: keyboard state kept from the main window's key
// events, joystick 0 from the source the host gives it (none: no joystick),
// mouse disabled. PollInput reads them into InputStates.
class TDXInput {
public:
    TDXInput();
    ~TDXInput();

    bool ActiveOnly = true;
    // Whether the main window is the foreground window (ActiveOnly).
    std::function<bool()> IsForeground;

    struct {
        bool Enabled = true;
        bool BindInputStates = true;
        TKeyAssigns Assigns = DefaultKeyAssigns();
    } Keyboard;
    struct {
        bool Enabled = true;
        bool BindInputStates = true;
        int ID = 0;
        int DeadZoneX = 50, DeadZoneY = 50, DeadZoneZ = 50;
        int RangeX = 1000, RangeY = 1000, RangeZ = 1000;
        int X = 0, Y = 0, Z = 0;  // last scaled axis values
    } Joystick;

    // Key events from the main window, by virtual-key code (1..255).
    void SetKeyDown(int virtualKey, bool down);
    bool KeyDown(int virtualKey) const;
    // Forgets every held key (the window lost the focus).
    void ClearKeys();

    void SetJoystickSource(std::unique_ptr<TJoystickSource> source);
    TJoystickSource* JoystickSource() const { return Joystick_.get(); }

    // Reads every enabled device now and updates States.
    void PollInput();
    TDXInputStates InputStates() const { return States_; }

private:
    std::array<bool, 256> Keys_{};
    std::unique_ptr<TJoystickSource> Joystick_;
    TDXInputStates States_ = 0;
};

}  // namespace plumora
