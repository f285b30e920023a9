#pragma once

#include <memory>

#include "input.h"

namespace plumora {

// Joystick readings from SDL's joystick subsystem. Device number n is the
// n-th joystick the system reports; a device plugged in or out while the
// program runs is picked up at the next Read. Axes are reported as 0..65535
// (SDL's signed reading shifted up by 32768) so that the centre lies at half
// the range, which is where the dead-zone scaling expects it.
class TSdlJoystickSource : public TJoystickSource {
public:
    TSdlJoystickSource();
    ~TSdlJoystickSource() override;
    TSdlJoystickSource(const TSdlJoystickSource&) = delete;
    TSdlJoystickSource& operator=(const TSdlJoystickSource&) = delete;

    bool Read(int id, TJoystickReading& out) override;

    // False when SDL's joystick subsystem could not be started.
    bool Available() const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> Impl_;
};

}  // namespace plumora
