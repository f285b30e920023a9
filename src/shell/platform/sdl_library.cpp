#include "sdl_library.h"

#include <dlfcn.h>

namespace plumora {

namespace {

// The library's name for its stable interface (SDL 2.0.x).
constexpr const char* SdlLibraryName = "libSDL2-2.0.so.0";

// Null on any failure; the handle is never closed (SDL's threads and the
// libraries it loads in turn may outlive any one device).
const TSdl* Load() {
    static TSdl sdl;
    void* library = dlopen(SdlLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    bool complete = true;
#define PLUMORA_SDL_LOOKUP(name)                                                                \
    sdl.name = reinterpret_cast<decltype(sdl.name)>(dlsym(library, "SDL_" #name));             \
    complete = complete && sdl.name;
    PLUMORA_SDL_FUNCTIONS(PLUMORA_SDL_LOOKUP)
#undef PLUMORA_SDL_LOOKUP
    return complete ? &sdl : nullptr;
}

}  // namespace

const TSdl* LoadSdl() {
    static const TSdl* const sdl = Load();  // once, safely from any thread
    return sdl;
}

void ForgetSdlThreadData() {
    if (const TSdl* sdl = LoadSdl()) sdl->TLSCleanup();
}

}  // namespace plumora
