#pragma once

#include <cstdint>
#include <functional>

namespace plumora {

// The clock under the frame timer, supplied by the host: the desktop wakes
// on an alarm of the monotonic clock, the browser at its animation frames,
// tools and tests on a clock of their own. Times are nanoseconds on one
// steady clock of the host's choosing.
class TTimerClock {
public:
    virtual ~TTimerClock() = default;

    virtual int64_t NowNs() const = 0;
    // Calls Rang once, at `whenNs` or as soon after it as the clock can (at
    // once when that has passed); waking again moves the call.
    virtual void WakeAt(int64_t whenNs) = 0;
    virtual void Cancel() = 0;
    // Whether a call of Rang is still to come.
    virtual bool Waiting() const = 0;
    // How early a wake may come and still count as on time: a clock that
    // only wakes at fixed moments (animation frames) takes the one nearest
    // the due time rather than waiting a whole frame more.
    virtual int64_t EarlinessNs() const { return 0; }

    // Set by the timer that the clock drives.
    std::function<void()> Rang;
};

}  // namespace plumora
