#pragma once

#include "input.h"

namespace plumora {

// Joystick readings from the page's Gamepad API: joystick k is the k-th
// pad connected now (pads come and go while the game runs), read as
// gamepad_reading.h says. The d-pad counts only on pads in the standard
// layout, where buttons 12..15 are the d-pad.
class TGamepadSource final : public TJoystickSource {
public:
    bool Read(int id, TJoystickReading& out) override;
};

}  // namespace plumora
