#include "sdl_joystick.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "sdl_subsystem.h"

namespace plumora {

namespace {

// SDL's functions, once a subsystem has loaded it.
const TSdl& Api() { return *LoadSdl(); }

struct TJoystickCloser {
    void operator()(SDL_Joystick* joystick) const { Api().JoystickClose(joystick); }
};
struct TControllerCloser {
    void operator()(SDL_GameController* controller) const { Api().GameControllerClose(controller); }
};
using TJoystickHandle = std::unique_ptr<SDL_Joystick, TJoystickCloser>;
using TControllerHandle = std::unique_ptr<SDL_GameController, TControllerCloser>;

// SDL reports -32768..32767; shifted, the centre 0 becomes 32768 of 0..65535.
constexpr int AxisShift = 32768;
constexpr int AxisMax = 65535;

int AxisPosition(SDL_Joystick* joystick, int axis) {
    if (axis >= Api().JoystickNumAxes(joystick)) return AxisShift;  // absent axis: centred
    return int(Api().JoystickGetAxis(joystick, axis)) + AxisShift;
}

// A joystick the mapping database does not know: axes 0, 1 and 2 and every
// button as they come.
void ReadRaw(SDL_Joystick* joystick, TJoystickReading& out) {
    out.X = AxisPosition(joystick, 0);
    out.Y = AxisPosition(joystick, 1);
    out.Z = AxisPosition(joystick, 2);
    const int buttons = std::min(Api().JoystickNumButtons(joystick), 32);
    for (int b = 0; b < buttons; ++b)
        if (Api().JoystickGetButton(joystick, b)) out.Buttons |= uint32_t(1) << b;
}

bool Pressed(SDL_GameController* controller, SDL_GameControllerButton button) {
    return Api().GameControllerGetButton(controller, button) != 0;
}

// A pad the mapping database knows: the left stick as X and Y, the d-pad as
// the four directions (pushed all the way), the south face button (A,
// Cross) as the first button. Other buttons and axes do nothing.
void ReadController(SDL_GameController* controller, TJoystickReading& out) {
    out.X = int(Api().GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX)) + AxisShift;
    out.Y = int(Api().GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY)) + AxisShift;
    if (Pressed(controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) out.X = 0;
    if (Pressed(controller, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) out.X = AxisMax;
    if (Pressed(controller, SDL_CONTROLLER_BUTTON_DPAD_UP)) out.Y = 0;
    if (Pressed(controller, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) out.Y = AxisMax;
    if (Pressed(controller, SDL_CONTROLLER_BUTTON_A)) out.Buttons = 1;
}

}  // namespace

struct TSdlJoystickSource::TImpl {
    // Starts SDL's joystick subsystem; on the caller's thread or on a
    // thread of its own (Later).
    void Start() {
        // SDL opens no window, so no window focus can gate joystick input;
        // whether the game is in front is decided by the input component.
        // The game-controller subsystem brings SDL's mapping database, with
        // the user's own mappings from SDL_GAMECONTROLLERCONFIG.
        Sdl.emplace(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER,
                    std::initializer_list<TSdlSubsystem::THint>{{SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1"}});
        // Nobody drains SDL's event queue: keep joystick events out of it.
        // The state is refreshed by SDL_GameControllerUpdate in Read instead.
        if (Sdl->Ok()) {
            const std::lock_guard<std::mutex> hold(SdlStartLock());
            Api().JoystickEventState(SDL_IGNORE);
            Api().GameControllerEventState(SDL_IGNORE);
        }
        Started.store(true, std::memory_order_release);
    }

    void StartInBackground() {
        if (Starter.joinable() || Started.load(std::memory_order_acquire)) return;
        Starter = std::thread([this] {
            Start();
            ForgetSdlThreadData();
        });
    }

    // Whether the subsystem is there to read: false while it still starts.
    bool Ready() {
        if (!Started.load(std::memory_order_acquire)) return false;
        if (Starter.joinable()) Starter.join();
        return Sdl->Ok();
    }

    // An open device: through the mapping database where it knows the
    // device, raw otherwise.
    struct TSlot {
        TControllerHandle Controller;
        TJoystickHandle Joystick;
        SDL_JoystickID Refused = -1;

        SDL_Joystick* Device() const {
            return Controller ? Api().GameControllerGetJoystick(Controller.get()) : Joystick.get();
        }
        void Close() {
            Controller.reset();
            Joystick.reset();
        }
        void Open(int id) {
            if (Api().IsGameController(id))
                Controller.reset(Api().GameControllerOpen(id));
            else
                Joystick.reset(Api().JoystickOpen(id));
        }
    };

    // The slot for device `id`, opened on demand; closed when its device
    // went away or another device took its place in the system's list. A
    // device that refuses to open is not tried again until it is replaced.
    TSlot* Device(int id) {
        TSlot& slot = Open[id];
        if (slot.Device() && !Api().JoystickGetAttached(slot.Device())) slot.Close();
        if (id >= Api().NumJoysticks()) {
            slot = TSlot{};
            return nullptr;
        }
        const SDL_JoystickID instance = Api().JoystickGetDeviceInstanceID(id);
        if (slot.Device() && Api().JoystickInstanceID(slot.Device()) != instance) slot.Close();
        if (!slot.Device() && instance != slot.Refused) {
            slot.Open(id);
            slot.Refused = slot.Device() ? -1 : instance;
        }
        return slot.Device() ? &slot : nullptr;
    }

    static constexpr Uint64 LookEveryMs = 250;

    ~TImpl() {
        if (Starter.joinable()) Starter.join();
        Open.clear();  // the handles go before the subsystem
    }

    std::optional<TSdlSubsystem> Sdl;  // set once started
    std::atomic<bool> Started{false};
    std::thread Starter;
    std::map<int, TSlot> Open;
    Uint64 LastLook = 0;  // SDL's clock at the last full update; 0: never
};

TSdlJoystickSource::TSdlJoystickSource(TSdlStart start) : Impl_(std::make_unique<TImpl>()) {
    if (start == TSdlStart::Now) Impl_->Start();
}

TSdlJoystickSource::~TSdlJoystickSource() = default;

void TSdlJoystickSource::Start() { Impl_->StartInBackground(); }

bool TSdlJoystickSource::Available() const { return Impl_->Started.load() && Impl_->Sdl->Ok(); }

bool TSdlJoystickSource::Read(int id, TJoystickReading& out) {
    if (id < 0) return false;
    if (!Impl_->Ready()) return false;  // not started, or still starting
    // Refreshes the open devices and detects devices plugged in or out. With
    // none open there is nothing to refresh: looking for new ones a few
    // times a second is soon enough, and spares the system calls of the
    // device watch on every frame.
    const Uint64 now = NowMs ? NowMs() : Api().GetTicks64();
    bool anyOpen = false;
    for (const auto& [index, slot] : Impl_->Open) anyOpen = anyOpen || slot.Device() != nullptr;
    bool updated = false;
    if (anyOpen || Impl_->LastLook == 0 || now - Impl_->LastLook >= TImpl::LookEveryMs) {
        Api().GameControllerUpdate();
        Impl_->LastLook = now == 0 ? 1 : now;
        updated = true;
    }
    const TImpl::TSlot* slot = Impl_->Device(id);
    if (!slot) return false;
    if (!updated) Api().GameControllerUpdate();  // opened just now: its state as it is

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
