#include "gamepad_reading.h"

#include <algorithm>
#include <cmath>

namespace plumora {

namespace {

constexpr int kAxisMax = 65535;

// -1 .. 1 onto 0 .. 65535; a position outside (or not a number) is held
// within the range.
int AxisPosition(double value) {
    if (std::isnan(value)) value = 0.0;
    value = std::clamp(value, -1.0, 1.0);
    return int(std::lround((value + 1.0) * kAxisMax / 2.0));
}

}  // namespace

TJoystickReading ReadingOfPad(const TPadState& pad) {
    TJoystickReading r;
    r.X = AxisPosition(pad.AxisX);
    r.Y = AxisPosition(pad.AxisY);
    if (pad.DpadLeft) r.X = 0;
    if (pad.DpadRight) r.X = kAxisMax;
    if (pad.DpadUp) r.Y = 0;
    if (pad.DpadDown) r.Y = kAxisMax;
    r.Buttons = pad.Button0 ? 1u : 0u;
    return r;
}

}  // namespace plumora
