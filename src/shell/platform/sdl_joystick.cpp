#include "sdl_joystick.h"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "sdl_subsystem.h"

namespace plumora {

namespace {

struct TJoystickCloser {
    void operator()(SDL_Joystick* joystick) const { SDL_JoystickClose(joystick); }
};
using TJoystickHandle = std::unique_ptr<SDL_Joystick, TJoystickCloser>;

// SDL reports -32768..32767; shifted, the centre 0 becomes 32768 of 0..65535.
constexpr int AxisShift = 32768;
constexpr int AxisMax = 65535;

int AxisPosition(SDL_Joystick* joystick, int axis) {
    if (axis >= SDL_JoystickNumAxes(joystick)) return AxisShift;  // absent axis: centred
    return int(SDL_JoystickGetAxis(joystick, axis)) + AxisShift;
}

}  // namespace

struct TSdlJoystickSource::TImpl {
    TImpl() : Sdl(InitFlags()) {
        // Nobody drains SDL's event queue: keep joystick events out of it.
        // The state is refreshed by SDL_JoystickUpdate in Read instead.
        if (Sdl.Ok()) SDL_JoystickEventState(SDL_IGNORE);
    }

    static uint32_t InitFlags() {
        // SDL opens no window, so no window focus can gate joystick input;
        // whether the game is in front is decided by the input component.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        return SDL_INIT_JOYSTICK;
    }

    // The handle for device `id`, opened on demand; closed when its device
    // went away or another device took its place in the system's list. A
    // device that refuses to open is not tried again until it is replaced.
    SDL_Joystick* Device(int id) {
        TSlot& slot = Open[id];
        if (slot.Handle && !SDL_JoystickGetAttached(slot.Handle.get())) slot.Handle.reset();
        if (id >= SDL_NumJoysticks()) {
            slot = TSlot{};
            return nullptr;
        }
        const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(id);
        if (slot.Handle && SDL_JoystickInstanceID(slot.Handle.get()) != instance) slot.Handle.reset();
        if (!slot.Handle && instance != slot.Refused) {
            slot.Handle.reset(SDL_JoystickOpen(id));
            slot.Refused = slot.Handle ? -1 : instance;
        }
        return slot.Handle.get();
    }

    struct TSlot {
        TJoystickHandle Handle;
        SDL_JoystickID Refused = -1;
    };

    TSdlSubsystem Sdl;  // declared first: outlives the handles
    std::map<int, TSlot> Open;
};

TSdlJoystickSource::TSdlJoystickSource() : Impl_(std::make_unique<TImpl>()) {}

TSdlJoystickSource::~TSdlJoystickSource() = default;

bool TSdlJoystickSource::Available() const { return Impl_->Sdl.Ok(); }

bool TSdlJoystickSource::Read(int id, TJoystickReading& out) {
    if (!Impl_->Sdl.Ok() || id < 0) return false;
    // Detects devices plugged in or out and refreshes the open ones.
    SDL_JoystickUpdate();
    SDL_Joystick* joystick = Impl_->Device(id);
    if (!joystick) return false;

    out = TJoystickReading{};
    out.XMin = out.YMin = out.ZMin = 0;
    out.XMax = out.YMax = out.ZMax = AxisMax;
    out.X = AxisPosition(joystick, 0);
    out.Y = AxisPosition(joystick, 1);
    out.Z = AxisPosition(joystick, 2);
    const int buttons = std::min(SDL_JoystickNumButtons(joystick), 32);
    for (int b = 0; b < buttons; ++b)
        if (SDL_JoystickGetButton(joystick, b)) out.Buttons |= uint32_t(1) << b;
    return true;
}

}  // namespace plumora
