#include "sdl_subsystem.h"

#include <SDL.h>

namespace plumora {

TSdlSubsystem::TSdlSubsystem(uint32_t flags) : Flags_(flags) {
    // Must be set before the first SDL_InitSubSystem: otherwise SDL installs
    // its own SIGINT/SIGTERM handlers and turns them into quit events that
    // nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Ok_ = SDL_InitSubSystem(flags) == 0;
}

TSdlSubsystem::~TSdlSubsystem() {
    if (!Ok_) return;
    SDL_QuitSubSystem(Flags_);
    // The last holder also frees what SDL keeps beside its subsystems.
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

}  // namespace plumora
