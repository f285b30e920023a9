#include "sdl_subsystem.h"

#include <mutex>

namespace plumora {

// SDL's subsystem counts and hints are plain variables of the library.
std::mutex& SdlStartLock() {
    static std::mutex lock;
    return lock;
}

TSdlSubsystem::TSdlSubsystem(uint32_t flags, std::initializer_list<THint> hints)
    : Flags_(flags), Sdl_(LoadSdl()) {
    if (!Sdl_) return;
    const std::lock_guard<std::mutex> hold(SdlStartLock());
    // Must be set before the first SDL_InitSubSystem: otherwise SDL installs
    // its own SIGINT/SIGTERM handlers and turns them into quit events that
    // nobody reads.
    Sdl_->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    for (const THint& hint : hints) Sdl_->SetHint(hint.first, hint.second);
    Ok_ = Sdl_->InitSubSystem(flags) == 0;
}

TSdlSubsystem::~TSdlSubsystem() {
    if (!Ok_) return;
    const std::lock_guard<std::mutex> hold(SdlStartLock());
    Sdl_->QuitSubSystem(Flags_);
    // The last holder also frees what SDL keeps beside its subsystems.
    if (Sdl_->WasInit(0) == 0) Sdl_->Quit();
}

}  // namespace plumora
