#pragma once

// A joystick the test plugs in and out through SDL's virtual devices, seen
// by the game exactly as a real one would be (SDL 2.26 attaches them
// headless). By default one that SDL's mapping database does not know: 3
// axes, 4 buttons, no hat. A USB vendor and product give it an identity
// that a mapping string can name.

#include <SDL.h>

#include <string>

namespace plumora::test {

class TVirtualJoystick {
public:
    explicit TVirtualJoystick(int axes = 3, int buttons = 4, int hats = 0, Uint16 vendor = 0, Uint16 product = 0) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = Uint16(axes);
        desc.nbuttons = Uint16(buttons);
        desc.nhats = Uint16(hats);
        desc.vendor_id = vendor;
        desc.product_id = product;
        desc.name = vendor ? "Plumora test pad" : "Plumora test joystick";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0) {
            Instance_ = SDL_JoystickGetDeviceInstanceID(index);
            Handle_ = SDL_JoystickOpen(index);
        }
    }
    ~TVirtualJoystick() { Unplug(); }
    TVirtualJoystick(const TVirtualJoystick&) = delete;
    TVirtualJoystick& operator=(const TVirtualJoystick&) = delete;

    bool Ok() const { return Handle_ != nullptr; }
    void SetAxis(int axis, Sint16 value) { SDL_JoystickSetVirtualAxis(Handle_, axis, value); }
    void SetButton(int button, bool down) { SDL_JoystickSetVirtualButton(Handle_, button, down ? 1 : 0); }
    void SetHat(Uint8 value) { SDL_JoystickSetVirtualHat(Handle_, 0, value); }
    // Axis `axis` as SDL last refreshed it for the open devices (set values
    // come through at SDL's next update, whoever asks for it).
    Sint16 AxisAsRefreshed(int axis) const { return SDL_JoystickGetAxis(Handle_, axis); }
    // The identity a mapping string names the device by.
    std::string Guid() const {
        char text[64];
        SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(Handle_), text, sizeof text);
        return text;
    }
    void Unplug() {
        if (!Handle_) return;
        SDL_JoystickClose(Handle_);
        Handle_ = nullptr;
        // Its device index may have moved since it was plugged in.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == Instance_) SDL_JoystickDetachVirtual(i);
    }

private:
    SDL_JoystickID Instance_ = -1;
    SDL_Joystick* Handle_ = nullptr;
};

}  // namespace plumora::test
