#pragma once

namespace plumora {

// What the game rules use of the frame timer: whether it runs, and its
// switch. The frame timer (timer.h) is one; the rules need nothing else of
// it, so they link no clock.
class TTimerSwitch {
public:
    virtual ~TTimerSwitch() = default;

    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool value) = 0;
};

}  // namespace plumora
