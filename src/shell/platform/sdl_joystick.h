#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "input.h"
#include "sdl_start.h"

namespace plumora {

// Joystick readings from SDL. Device number n is the n-th joystick the
// system reports; a device plugged in or out while the program runs is
// picked up at the next Read. A pad that SDL's game-controller mapping
// database knows (built in, or given in SDL_GAMECONTROLLERCONFIG) is read
// through it: left stick as X and Y, d-pad as the four directions, the south
// face button as button 1, nothing else. Any other joystick is read raw:
// axes 0, 1 and 2 as X, Y and Z and its buttons in order. Axes are reported
// as 0..65535 (SDL's signed reading shifted up by 32768) so that the centre
// lies at half the range, which is where the dead-zone scaling expects it.
//
// SDL is loaded and its joystick subsystem started as the source is made
// (Now), or later on a thread of the source's own (Later) from Start; until
// it has started no joystick reads.
class TSdlJoystickSource : public TJoystickSource {
public:
    explicit TSdlJoystickSource(TSdlStart start = TSdlStart::Now);
    ~TSdlJoystickSource() override;
    TSdlJoystickSource(const TSdlJoystickSource&) = delete;
    TSdlJoystickSource& operator=(const TSdlJoystickSource&) = delete;

    bool Read(int id, TJoystickReading& out) override;

    // With Later: starts SDL's joystick subsystem on the source's thread.
    void Start();

    // False when SDL's joystick subsystem could not be started, or has not
    // started yet.
    bool Available() const;

    // The clock, in milliseconds, that the looks for devices plugged in are
    // timed by; SDL's when unset (a test sets a clock of its own).
    std::function<uint64_t()> NowMs;

private:
    struct TImpl;
    std::unique_ptr<TImpl> Impl_;
};

}  // namespace plumora
