#include "alarm.h"

#include <QSocketNotifier>

#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

namespace plumora {

namespace {

constexpr int64_t NsPerMs = 1'000'000;

}  // namespace

int64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

TAlarm::TAlarm(std::function<void()> rang) : Rang_(std::move(rang)) {
    Fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (Fd_ >= 0) {
        Notifier_ = std::make_unique<QSocketNotifier>(Fd_, QSocketNotifier::Read);
        QObject::connect(Notifier_.get(), &QSocketNotifier::activated, [this] {
            uint64_t expirations = 0;
            if (read(Fd_, &expirations, sizeof expirations) != sizeof expirations) return;  // moved or disarmed meanwhile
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

TAlarm::~TAlarm() {
    Notifier_.reset();
    if (Fd_ >= 0) close(Fd_);
}

void TAlarm::ArmAt(int64_t whenNs) {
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
    // Setting it also forgets a ring not yet taken.
    timerfd_settime(Fd_, TFD_TIMER_ABSTIME, &at, nullptr);
}

void TAlarm::Disarm() {
    Armed_ = false;
    if (Fd_ < 0) {
        Fallback_.stop();
        return;
    }
    const itimerspec off{};
    timerfd_settime(Fd_, TFD_TIMER_ABSTIME, &off, nullptr);
}

}  // namespace plumora
