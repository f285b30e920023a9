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
struct TControllerCloser {
    void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
};
using TJoystickHandle = std::unique_ptr<SDL_Joystick, TJoystickCloser>;
using TControllerHandle = std::unique_ptr<SDL_GameController, TControllerCloser>;

// SDL reports -32768..32767; shifted, the centre 0 becomes 32768 of 0..65535.
constexpr int AxisShift = 32768;
constexpr int AxisMax = 65535;

int AxisPosition(SDL_Joystick* joystick, int axis) {
    if (axis >= SDL_JoystickNumAxes(joystick)) return AxisShift;  // absent axis: centred
    return int(SDL_JoystickGetAxis(joystick, axis)) + AxisShift;
}

// A joystick the mapping database does not know: axes 0, 1 and 2 and every
// button as they come.
void ReadRaw(SDL_Joystick* joystick, TJoystickReading& out) {
    out.X = AxisPosition(joystick, 0);
    out.Y = AxisPosition(joystick, 1);
    out.Z = AxisPosition(joystick, 2);
    const int buttons = std::min(SDL_JoystickNumButtons(joystick), 32);
    for (int b = 0; b < buttons; ++b)
        if (SDL_JoystickGetButton(joystick, b)) out.Buttons |= uint32_t(1) << b;
}

bool Pressed(SDL_GameController* controller, SDL_GameControllerButton button) {
    return SDL_GameControllerGetButton(controller, button) != 0;
}

// A pad the mapping database knows: the left stick as X and Y, the d-pad as
// the four directions (pushed all the way), the south face button (A,
// Cross) as the first button. Other buttons and axes do nothing.
void ReadController(SDL_GameController* controller, TJoystickReading& out) {
    out.X = int(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX)) + AxisShift;
    out.Y = int(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY)) + AxisShift;
    if (Pressed(controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) out.X = 0;
    if (Pressed(controller, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) out.X = AxisMax;
    if (Pressed(controller, SDL_CONTROLLER_BUTTON_DPAD_UP)) out.Y = 0;
    if (Pressed(controller, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) out.Y = AxisMax;
    if (Pressed(controller, SDL_CONTROLLER_BUTTON_A)) out.Buttons = 1;
}

}  // namespace

struct TSdlJoystickSource::TImpl {
    TImpl() : Sdl(InitFlags()) {
        // Nobody drains SDL's event queue: keep joystick events out of it.
        // The state is refreshed by SDL_GameControllerUpdate in Read instead.
        if (Sdl.Ok()) {
            SDL_JoystickEventState(SDL_IGNORE);
            SDL_GameControllerEventState(SDL_IGNORE);
        }
    }

    static uint32_t InitFlags() {
        // SDL opens no window, so no window focus can gate joystick input;
        // whether the game is in front is decided by the input component.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        // The game-controller subsystem brings SDL's mapping database, with
        // the user's own mappings from SDL_GAMECONTROLLERCONFIG.
        return SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER;
    }

    // An open device: through the mapping database where it knows the
    // device, raw otherwise.
    struct TSlot {
        TControllerHandle Controller;
        TJoystickHandle Joystick;
        SDL_JoystickID Refused = -1;

        SDL_Joystick* Device() const {
            return Controller ? SDL_GameControllerGetJoystick(Controller.get()) : Joystick.get();
        }
        void Close() {
            Controller.reset();
            Joystick.reset();
        }
        void Open(int id) {
            if (SDL_IsGameController(id))
                Controller.reset(SDL_GameControllerOpen(id));
            else
                Joystick.reset(SDL_JoystickOpen(id));
        }
    };

    // The slot for device `id`, opened on demand; closed when its device
    // went away or another device took its place in the system's list. A
    // device that refuses to open is not tried again until it is replaced.
    TSlot* Device(int id) {
        TSlot& slot = Open[id];
        if (slot.Device() && !SDL_JoystickGetAttached(slot.Device())) slot.Close();
        if (id >= SDL_NumJoysticks()) {
            slot = TSlot{};
            return nullptr;
        }
        const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(id);
        if (slot.Device() && SDL_JoystickInstanceID(slot.Device()) != instance) slot.Close();
        if (!slot.Device() && instance != slot.Refused) {
            slot.Open(id);
            slot.Refused = slot.Device() ? -1 : instance;
        }
        return slot.Device() ? &slot : nullptr;
    }

    static constexpr Uint64 LookEveryMs = 250;

    TSdlSubsystem Sdl;  // declared first: outlives the handles
    std::map<int, TSlot> Open;
    Uint64 LastLook = 0;  // SDL's clock at the last full update; 0: never
};

TSdlJoystickSource::TSdlJoystickSource() : Impl_(std::make_unique<TImpl>()) {}

TSdlJoystickSource::~TSdlJoystickSource() = default;

bool TSdlJoystickSource::Available() const { return Impl_->Sdl.Ok(); }

bool TSdlJoystickSource::Read(int id, TJoystickReading& out) {
    if (!Impl_->Sdl.Ok() || id < 0) return false;
    // Refreshes the open devices and detects devices plugged in or out. With
    // none open there is nothing to refresh: looking for new ones a few
    // times a second is soon enough, and spares the system calls of the
    // device watch on every frame.
    const Uint64 now = SDL_GetTicks64();
    bool anyOpen = false;
    for (const auto& [index, slot] : Impl_->Open) anyOpen = anyOpen || slot.Device() != nullptr;
    bool updated = false;
    if (anyOpen || Impl_->LastLook == 0 || now - Impl_->LastLook >= TImpl::LookEveryMs) {
        SDL_GameControllerUpdate();
        Impl_->LastLook = now == 0 ? 1 : now;
        updated = true;
    }
    const TImpl::TSlot* slot = Impl_->Device(id);
    if (!slot) return false;
    if (!updated) SDL_GameControllerUpdate();  // opened just now: its state as it is

    out = TJoystickReading{};
    out.XMin = out.YMin = out.ZMin = 0;
    out.XMax = out.YMax = out.ZMax = AxisMax;
    if (slot->Controller)
        ReadController(slot->Controller.get(), out);
    else
        ReadRaw(slot->Joystick.get(), out);
    return true;
}

}  // namespace plumora
