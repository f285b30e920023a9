#pragma once

#include <SDL.h>

namespace plumora {

// The functions of SDL the desktop's devices call.
#define PLUMORA_SDL_FUNCTIONS(X)                                                                      \
    X(InitSubSystem) X(QuitSubSystem) X(WasInit) X(Quit) X(SetHint) X(GetError)                         \
    X(OpenAudioDevice) X(CloseAudioDevice) X(PauseAudioDevice)                                          \
    X(NumJoysticks) X(JoystickOpen) X(JoystickClose) X(JoystickGetAttached) X(JoystickInstanceID)       \
    X(JoystickGetDeviceInstanceID) X(JoystickNumAxes) X(JoystickGetAxis) X(JoystickNumButtons)          \
    X(JoystickGetButton) X(JoystickEventState) X(IsGameController) X(GameControllerOpen)                \
    X(GameControllerClose) X(GameControllerGetJoystick) X(GameControllerGetAxis)                        \
    X(GameControllerGetButton) X(GameControllerEventState) X(GameControllerUpdate) X(GetTicks64)          \
    X(TLSCleanup)

// SDL, loaded when a device first needs it rather than with the program:
// the library brings some forty others (sound servers, codecs, X11 and
// Wayland client libraries) that the first frame has no use for. Each
// member is SDL's function of that name without its "SDL_".
struct TSdl {
#define PLUMORA_SDL_MEMBER(name) decltype(&::SDL_##name) name = nullptr;
    PLUMORA_SDL_FUNCTIONS(PLUMORA_SDL_MEMBER)
#undef PLUMORA_SDL_MEMBER
};

// Loads SDL on the first call, from whichever thread makes it; null when
// the library is not installed or lacks one of the functions. It stays
// loaded for the rest of the process.
const TSdl* LoadSdl();

// SDL keeps data of its own (its error text) for each thread that calls it,
// and frees it by itself only for the threads it made: a thread of ours
// that called SDL calls this last, or the data is lost when it ends.
void ForgetSdlThreadData();

}  // namespace plumora
