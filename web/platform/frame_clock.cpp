#include "frame_clock.h"

#include <utility>

namespace plumora {

TAnimationFrameClock::TAnimationFrameClock(std::function<void(bool)> wantFrames)
    : WantFrames_(std::move(wantFrames)) {}

void TAnimationFrameClock::AskForFrames() {
    // Inside a frame the timer usually wakes the clock again at once: the
    // page hears only how the frame left it.
    if (InFrame_ || Wanted_ == Waiting_) return;
    Wanted_ = Waiting_;
    if (!Wanted_) Following_ = false;
    if (WantFrames_) WantFrames_(Wanted_);
}

void TAnimationFrameClock::SetWaiting(bool waiting) {
    Waiting_ = waiting;
    AskForFrames();
}

void TAnimationFrameClock::WakeAt(int64_t whenNs) {
    WakeNs_ = whenNs;
    SetWaiting(true);
}

void TAnimationFrameClock::Cancel() { SetWaiting(false); }

void TAnimationFrameClock::Frame(int64_t timestampNs) {
    // Never back: a frame older than one seen (there are none) keeps the time.
    if (timestampNs > FrameNs_) FrameNs_ = timestampNs;
    if (!Waiting_) return;
    Rate_.Frame(timestampNs, Following_);
    Following_ = true;
    if (FrameNs_ + EarlinessNs() < WakeNs_) return;

    // Rings once: the timer wakes the clock again from inside Rang.
    Waiting_ = false;
    InFrame_ = true;
    struct TEnd {
        TAnimationFrameClock& Clock;
        ~TEnd() {
            Clock.InFrame_ = false;
            Clock.AskForFrames();
        }
    } end{*this};
    if (Rang) Rang();
}

}  // namespace plumora
