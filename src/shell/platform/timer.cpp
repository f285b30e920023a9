#include "timer.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdint>

namespace plumora {

namespace {

constexpr int64_t NsPerMs = 1'000'000;
// While CanTick holds the ticks back, look again this often in case a change
// came without a Recheck (Recheck normally resumes at once).
constexpr int HeldLookMs = 250;

}  // namespace

// The clock is one single-shot timer armed for the next due tick and rearmed
// after each; while the frame timer is disabled nothing is armed.
struct TDXTimer::TImpl {
    explicit TImpl(TDXTimer& owner) : Owner(owner) {
        Clock.setSingleShot(true);
        Clock.setTimerType(Qt::PreciseTimer);
        QObject::connect(&Clock, &QTimer::timeout, [this] { ClockRang(); });
        Since.start();
    }

    int64_t Now() const { return Since.nsecsElapsed(); }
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
        const int64_t wait = std::max<int64_t>(0, DueNs - Now());
        Clock.start(int((wait + NsPerMs - 1) / NsPerMs));
    }

    void Start() {
        LastTickNs = Now();
        DueNs = LastTickNs + IntervalNs();  // the first tick one interval later
        Held = false;
        if (!Owner.ManualClock) ArmForDue();
    }

    void Stop() {
        Clock.stop();
        Held = false;
    }

    void ClockRang() {
        if (!Owner.Enabled_ || Owner.ManualClock) return;
        if (InTick) return;  // a nested loop inside a tick; rearmed when it ends
        if (Now() < DueNs) {  // woke a little early
            ArmForDue();
            return;
        }
        if (Owner.CanTick && !Owner.CanTick()) {
            Held = true;
            Clock.start(HeldLookMs);
            return;
        }
        Held = false;
        Tick();
    }

    void Tick() {
        const int64_t now = Now();
        const int lag = int(std::max<int64_t>(1, (now - LastTickNs) / IntervalNs()));
        LastTickNs = now;
        // Keep the average pace of the period, but never two ticks closer
        // than the interval and no catching up after a stall.
        int64_t next = DueNs + PeriodNs();
        if (next < now) next = now + PeriodNs();
        DueNs = std::max(next, now + IntervalNs());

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
        if (Owner.Enabled_ && !Owner.ManualClock && !Clock.isActive()) ArmForDue();
    }

    TDXTimer& Owner;
    QTimer Clock;
    QElapsedTimer Since;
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
}

void TDXTimer::Fire() {
    if (!Enabled_ || Impl_->InTick) return;
    Impl_->Tick();
}

void TDXTimer::Recheck() {
    if (!Enabled_ || ManualClock || !Impl_->Held) return;
    Impl_->Held = false;
    Impl_->ArmForDue();
}

bool TDXTimer::Armed() const { return Impl_->Clock.isActive(); }

}  // namespace plumora
