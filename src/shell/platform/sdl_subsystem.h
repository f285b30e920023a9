#pragma once

#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <utility>

#include "sdl_library.h"

namespace plumora {

// Holds one SDL subsystem (audio or joystick) for its lifetime, loading SDL
// first. SDL serves only sound and joysticks here: it is told to leave the
// process's signals alone, and no video subsystem or window is ever created.
// The devices start their subsystems on threads of their own: starting and
// stopping, and the hints set before, go one at a time, as SDL's
// bookkeeping of them is not safe from two threads at once.
// SDL's hints and subsystems are not safe to touch from two threads at
// once, and the devices start theirs on threads of their own: every call
// that starts, opens or closes something of SDL's holds this lock.
std::mutex& SdlStartLock();

class TSdlSubsystem {
public:
    using THint = std::pair<const char*, const char*>;
    explicit TSdlSubsystem(uint32_t flags, std::initializer_list<THint> hints = {});
    ~TSdlSubsystem();
    TSdlSubsystem(const TSdlSubsystem&) = delete;
    TSdlSubsystem& operator=(const TSdlSubsystem&) = delete;

    // False when SDL is not installed or could not start the subsystem (no
    // driver, no device).
    bool Ok() const { return Ok_; }
    // SDL's functions; only while Ok.
    const TSdl& Sdl() const { return *Sdl_; }

private:
    uint32_t Flags_;
    const TSdl* Sdl_;
    bool Ok_ = false;
};

}  // namespace plumora
