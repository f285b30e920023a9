#include "alarm.h"

#include <QSocketNotifier>

#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace plumora {

namespace {

constexpr int64_t NsPerMs = 1'000'000;
constexpr int64_t NsPerSecond = 1'000'000'000;

timespec At(int64_t ns) { return {time_t(ns / NsPerSecond), long(ns % NsPerSecond)}; }

}  // namespace

int64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * NsPerSecond + now.tv_nsec;
}

TAlarm::TAlarm(std::function<void()> rang) : Rang_(std::move(rang)) {
    Fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (Fd_ >= 0) {
        Notifier_ = std::make_unique<QSocketNotifier>(Fd_, QSocketNotifier::Read);
        QObject::connect(Notifier_.get(), &QSocketNotifier::activated, [this] { TimerExpired(); });
    } else {
        Fallback_.setSingleShot(true);
        Fallback_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&Fallback_, &QTimer::timeout, [this] {
            Armed_ = false;
            Rang_();
        });
    }
}

TAlarm::~TAlarm() {
    Notifier_.reset();
    if (Fd_ >= 0) close(Fd_);
}

void TAlarm::TimerExpired() {
    uint64_t expirations = 0;
    if (read(Fd_, &expirations, sizeof expirations) != sizeof expirations || expirations == 0)
        return;  // set again or stopped meanwhile
    // The expirations since the last read: the last of them was due then,
    // and a repeating timer goes on from there.
    const int64_t dueNs = NextNs_ + int64_t(expirations - 1) * PeriodNs_;
    NextNs_ = PeriodNs_ > 0 ? NextNs_ + int64_t(expirations) * PeriodNs_ : 0;
    if (!Armed_) {
        // A repeat nobody asked for (the handler neither armed nor disarmed
        // the alarm): it stops, rather than waking the process for nothing.
        SetSystemTimer(0, 0);
        return;
    }
    Armed_ = false;
    RangForNs_ = dueNs;
    JustRang_ = true;
    Rang_();  // may arm, disarm or destroy the alarm: nothing touches it after
}

void TAlarm::SetSystemTimer(int64_t firstNs, int64_t periodNs) {
    itimerspec setting{};
    setting.it_value = At(firstNs);
    setting.it_interval = At(periodNs);
    // Setting it also forgets expirations not yet read.
    timerfd_settime(Fd_, TFD_TIMER_ABSTIME, &setting, nullptr);
    NextNs_ = firstNs;
    PeriodNs_ = firstNs > 0 ? periodNs : 0;
    ++Settings_;
}

void TAlarm::ArmAt(int64_t whenNs) {
    Armed_ = true;
    const bool fromRing = std::exchange(JustRang_, false);
    if (Fd_ < 0) {
        const int64_t wait = std::max<int64_t>(0, whenNs - MonotonicNs());
        Fallback_.start(int((wait + NsPerMs - 1) / NsPerMs));
        return;
    }
    whenNs = std::max<int64_t>(whenNs, 1);  // zero would disarm it
    // The repeating timer rings then anyway.
    if (PeriodNs_ > 0 && whenNs == NextNs_) return;
    // Asked from the ring for a step later: that step repeats.
    const int64_t periodNs = fromRing && whenNs > RangForNs_ ? whenNs - RangForNs_ : 0;
    SetSystemTimer(whenNs, periodNs);
}

void TAlarm::Disarm() {
    Armed_ = false;
    JustRang_ = false;
    if (Fd_ < 0) {
        Fallback_.stop();
        return;
    }
    if (NextNs_ != 0) SetSystemTimer(0, 0);
}

}  // namespace plumora
