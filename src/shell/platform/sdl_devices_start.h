#pragma once

#include "input.h"
#include "sdl_joystick.h"
#include "sdl_sound_device.h"
#include "sound.h"

namespace plumora {

// Starts the SDL devices made with TSdlStart::Later under the input and
// sound components (the joystick subsystem, and the sound output), each on
// its own thread; any other device is left as it is.
inline void StartSdlDevices(TDXInput& input, TDXSound& sound) {
    if (auto* joystick = dynamic_cast<TSdlJoystickSource*>(input.JoystickSource())) joystick->Start();
    if (auto* device = dynamic_cast<TSdlSoundDevice*>(sound.Device())) device->StartOutput();
}

}  // namespace plumora
