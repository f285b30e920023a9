#pragma once

#include <cstdint>

namespace plumora {

// Holds one SDL subsystem (audio or joystick) for its lifetime. SDL serves
// only sound and joysticks here: it is told to leave the process's signals
// alone, and no video subsystem or window is ever created.
class TSdlSubsystem {
public:
    explicit TSdlSubsystem(uint32_t flags);
    ~TSdlSubsystem();
    TSdlSubsystem(const TSdlSubsystem&) = delete;
    TSdlSubsystem& operator=(const TSdlSubsystem&) = delete;

    // False when SDL could not start the subsystem (no driver, no device).
    bool Ok() const { return Ok_; }

private:
    uint32_t Flags_;
    bool Ok_;
};

}  // namespace plumora
