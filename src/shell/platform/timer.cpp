#include "timer.h"

#include <QSocketNotifier>
#include <QTimer>

#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace plumora {

namespace {

constexpr int64_t NsPerMs = 1'000'000;
// While CanTick holds the ticks back, look again this often in case a change
// came without a Recheck (Recheck normally resumes at once).
constexpr int64_t HeldLookNs = 250 * NsPerMs;

int64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// A one-shot alarm at a moment of the monotonic clock, to the microsecond:
// a timer file descriptor watched by the event loop. (Qt's own timers, and
// the event loop's waits, count whole milliseconds: a tick would come up to
// a millisecond late, a different amount each time.) Where the system has
// none, a Qt timer rounded up to the millisecond stands in.
class TAlarm {
public:
    explicit TAlarm(std::function<void()> rang) : Rang_(std::move(rang)) {
        Fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        if (Fd_ >= 0) {
            Notifier_ = std::make_unique<QSocketNotifier>(Fd_, QSocketNotifier::Read);
            QObject::connect(Notifier_.get(), &QSocketNotifier::activated, [this] {
                uint64_t expirations = 0;
                if (read(Fd_, &expirations, sizeof expirations) != sizeof expirations) return;  // disarmed meanwhile
                Armed_ = false;
                Rang_();
            });
        } else {
            Fallback_.setSingleShot(true);
            Fallback_.setTimerType(Qt::PreciseTimer);
            QObject::connect(&Fallback_, &QTimer::timeout, [this] {
                Armed_ = false;
                Rang_();
            });
        }
    }
    ~TAlarm() {
        Notifier_.reset();
        if (Fd_ >= 0) close(Fd_);
    }
    TAlarm(const TAlarm&) = delete;
    TAlarm& operator=(const TAlarm&) = delete;

    // Rings at `whenNs` on MonotonicNs's clock (at once when that has passed).
    void ArmAt(int64_t whenNs) {
        Armed_ = true;
        if (Fd_ < 0) {
            const int64_t wait = std::max<int64_t>(0, whenNs - MonotonicNs());
            Fallback_.start(int((wait + NsPerMs - 1) / NsPerMs));
            return;
        }
        whenNs = std::max<int64_t>(whenNs, 1);  // zero would disarm it
        itimerspec at{};
        at.it_value.tv_sec = time_t(whenNs / 1'000'000'000);
        at.it_value.tv_nsec = long(whenNs % 1'000'000'000);
        timerfd_settime(Fd_, TFD_TIMER_ABSTIME, &at, nullptr);
    }
    void Disarm() {
        Armed_ = false;
        if (Fd_ < 0) {
            Fallback_.stop();
            return;
        }
        const itimerspec off{};
        timerfd_settime(Fd_, TFD_TIMER_ABSTIME, &off, nullptr);
        uint64_t expirations = 0;
        [[maybe_unused]] const auto ignored = read(Fd_, &expirations, sizeof expirations);  // a ring not yet taken
    }
    bool Armed() const { return Armed_; }

private:
    std::function<void()> Rang_;
    int Fd_ = -1;
    std::unique_ptr<QSocketNotifier> Notifier_;
    QTimer Fallback_;
    bool Armed_ = false;
};

}  // namespace

// The clock is one alarm set for the next due tick and set again after
// each; while the frame timer is disabled nothing is set.
struct TDXTimer::TImpl {
    explicit TImpl(TDXTimer& owner) : Owner(owner), Clock([this] { ClockRang(); }) {}

    int64_t Now() const { return MonotonicNs(); }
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

    void ArmForDue() { Clock.ArmAt(DueNs); }

    void Start() {
        LastTickNs = Now();
        DueNs = LastTickNs + IntervalNs();  // the first tick one interval later
        Held = false;
        if (!Owner.ManualClock) ArmForDue();
    }

    // Ticks held back start again from now: the time they were held is not
    // caught up.
    void Resume() {
        DueNs = std::max(DueNs, Now());
        Held = false;
    }

    void Stop() {
        Clock.Disarm();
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
            Clock.ArmAt(Now() + HeldLookNs);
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
        if (Owner.Enabled_ && !Owner.ManualClock && !Clock.Armed()) ArmForDue();
    }

    TDXTimer& Owner;
    TAlarm Clock;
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
    if (!Enabled_ || ManualClock || !Impl_->Held) return;
    Impl_->Resume();
    Impl_->ArmForDue();
}

bool TDXTimer::Armed() const { return Impl_->Clock.Armed(); }

}  // namespace plumora
