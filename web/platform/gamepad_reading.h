#pragma once

#include "input.h"

namespace plumora {

// One pad as the page's Gamepad API shows it, the parts the game reads.
struct TPadState {
    double AxisX = 0;  // axes[0], -1 (left) .. 1 (right)
    double AxisY = 0;  // axes[1], -1 (up) .. 1 (down)
    bool Button0 = false;  // the first button (the south face button)
    // The d-pad, buttons 12..15 of the standard layout.
    bool DpadUp = false, DpadDown = false, DpadLeft = false, DpadRight = false;
};

// The joystick reading of a pad, as the desktop reads a known controller:
// the stick as X and Y over 0..65535 (centre 32768), the d-pad pushing them
// all the way, the first button as button 1.
TJoystickReading ReadingOfPad(const TPadState& pad);

}  // namespace plumora
