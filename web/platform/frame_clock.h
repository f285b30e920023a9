#pragma once

#include <cstdint>
#include <functional>

#include "timer_clock.h"
#include "frame_rate.h"

namespace plumora {

// The frame timer's clock in the page: it wakes at the page's animation
// frames. While it waits, the page hands it every frame (Frame); it rings
// at the first frame that is nearer the wake time than the frame after it
// would be, that is at most half a frame early, and the timer takes that
// as on time (EarlinessNs). The frames' rate is measured on the way, for
// the timer's RefreshRate: on a screen slower than the timer's interval
// ticks then come once a frame.
//
// Its time is that of the last frame it was handed (0 before the first):
// it steps from frame to frame, as the picture does. A timer started
// between frames counts from the frame shown then, so its ticks keep to
// the frames the same way whenever it was started; after the clock stood
// still (the game paused) the first tick comes at the first frame.
class TAnimationFrameClock final : public TTimerClock {
public:
    // `wantFrames` is told true when the clock starts waiting and false
    // when it stops, so that the page asks for animation frames only while
    // they are needed.
    explicit TAnimationFrameClock(std::function<void(bool)> wantFrames);

    int64_t NowNs() const override { return FrameNs_; }
    void WakeAt(int64_t whenNs) override;
    void Cancel() override;
    bool Waiting() const override { return Waiting_; }
    int64_t EarlinessNs() const override { return Rate_.PeriodNs() / 2; }

    // An animation frame, at its timestamp in nanoseconds on the page's
    // clock.
    void Frame(int64_t timestampNs);

    // The measured frame rate; 0 before it is known.
    double RefreshRate() const { return Rate_.Hz(); }

private:
    void SetWaiting(bool waiting);
    // Tells the page whether frames are wanted, when that changed.
    void AskForFrames();

    std::function<void(bool)> WantFrames_;
    TFrameRate Rate_;
    int64_t FrameNs_ = 0;
    int64_t WakeNs_ = 0;
    bool Waiting_ = false;
    // What the page was last told.
    bool Wanted_ = false;
    // The frame seen last came right before the next one: the page has
    // been asking for frames since.
    bool Following_ = false;
    bool InFrame_ = false;
};

}  // namespace plumora
