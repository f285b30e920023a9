#include "timer.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace plumora {

namespace {

constexpr int64_t NsPerMs = 1'000'000;
// While CanTick holds the ticks back, look again this often in case a change
// came without a Recheck (Recheck normally resumes at once).
constexpr int64_t HeldLookNs = 250 * NsPerMs;

}  // namespace

// The clock is woken for the next due tick and woken again after each;
// while the frame timer is disabled it is not waiting.
struct TDXTimer::TImpl {
    explicit TImpl(TDXTimer& owner) : Owner(owner) {}

    // Without a clock the timer runs on Fire() alone, and time stands still.
    bool Running() const { return Clock && !Owner.ManualClock; }
    int64_t Now() const { return Clock ? Clock->NowNs() : 0; }
    int64_t IntervalNs() const { return int64_t(std::max(Owner.Interval, 1)) * NsPerMs; }

    // The shortest distance between ticks: the interval, or one screen
    // refresh where the screen is slower.
    int64_t PeriodNs() const {
        int64_t period = IntervalNs();
        if (Owner.RefreshRate) {
            const double hz = Owner.RefreshRate();
            if (hz > 0) period = std::max(period, int64_t(1e9 / hz));
        }
        return period;
    }

    void ArmForDue() {
        if (Running()) Clock->WakeAt(DueNs);
    }

    void Start() {
        LastTickNs = Now();
        DueNs = LastTickNs + IntervalNs();  // the first tick one interval later
        Held = false;
        ArmForDue();
    }

    // Ticks held back start again from now: the time they were held is not
    // caught up.
    void Resume() {
        DueNs = std::max(DueNs, Now());
        Held = false;
    }

    void Stop() {
        if (Clock) Clock->Cancel();
        Held = false;
    }

    void ClockRang() {
        if (!Owner.Enabled_ || !Running()) return;
        if (InTick) return;  // a nested loop inside a tick; rearmed when it ends
        if (Now() + Clock->EarlinessNs() < DueNs) {  // woke early
            ArmForDue();
            return;
        }
        if (Owner.CanTick && !Owner.CanTick()) {
            Held = true;
            Clock->WakeAt(Now() + HeldLookNs);
            return;
        }
        if (Held) Resume();
        Held = false;
        Tick();
    }

    void Tick() {
        const int64_t now = Now();
        const int lag = int(std::max<int64_t>(1, (now - LastTickNs) / IntervalNs()));
        LastTickNs = now;
        // Keep the schedule: the next tick is due one period after this one
        // was due, so lateness is not carried into the next interval. A tick
        // more than a period late is caught up once, at once; the schedule
        // then goes on from there, so a stall never brings a burst.
        DueNs += PeriodNs();
        if (DueNs < now) DueNs = now;

        {
            InTick = true;
            struct TEnd {
                bool& Flag;
                ~TEnd() { Flag = false; }
            } end{InTick};
            if (Owner.OnTimer) Owner.OnTimer(lag);
        }
        // The handler may have disabled the timer, or disabled and enabled
        // it again (which armed the clock for a fresh interval).
        if (Owner.Enabled_ && Running() && !Clock->Waiting()) ArmForDue();
    }

    TDXTimer& Owner;
    std::unique_ptr<TTimerClock> Clock;
    int64_t LastTickNs = 0;
    int64_t DueNs = 0;
    bool InTick = false;
    bool Held = false;
};

TDXTimer::TDXTimer() : Impl_(std::make_unique<TImpl>(*this)) {}

TDXTimer::~TDXTimer() = default;

void TDXTimer::SetEnabled(bool value) {
    if (value == Enabled_) return;
    Enabled_ = value;
    if (value)
        Impl_->Start();
    else
        Impl_->Stop();
    if (OnEnabledChanged) OnEnabledChanged(value);
}

void TDXTimer::Fire() {
    if (!Enabled_ || Impl_->InTick) return;
    Impl_->Tick();
}

void TDXTimer::Recheck() {
    if (!Enabled_ || !Impl_->Running() || !Impl_->Held) return;
    Impl_->Resume();
    Impl_->ArmForDue();
}

bool TDXTimer::Armed() const { return Impl_->Clock && Impl_->Clock->Waiting(); }

void TDXTimer::SetClock(std::unique_ptr<TTimerClock> clock) {
    if (Impl_->Clock) {
        Impl_->Clock->Cancel();
        Impl_->Clock->Rang = nullptr;
    }
    Impl_->Clock = std::move(clock);
    if (!Impl_->Clock) return;
    Impl_->Clock->Rang = [impl = Impl_.get()] { impl->ClockRang(); };
    if (Enabled_) Impl_->Start();
}

TTimerClock* TDXTimer::Clock() const { return Impl_->Clock.get(); }

}  // namespace plumora
