#pragma once

#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

#include "timer_clock.h"

class QSocketNotifier;

namespace plumora {

// Now on the monotonic clock, in nanoseconds.
int64_t MonotonicNs();

// A one-shot alarm at a moment of the monotonic clock, to the microsecond:
// a timer file descriptor watched by the event loop. (Qt's own timers, and
// the event loop's waits, count whole milliseconds: a tick would come up to
// a millisecond late, a different amount each time.) Where the system has
// none, a Qt timer rounded up to the millisecond stands in.
class TAlarm {
public:
    explicit TAlarm(std::function<void()> rang);
    ~TAlarm();
    TAlarm(const TAlarm&) = delete;
    TAlarm& operator=(const TAlarm&) = delete;

    // Rings once at `whenNs` on MonotonicNs's clock (at once when that has
    // passed); setting it again moves the ring.
    void ArmAt(int64_t whenNs);
    void Disarm();
    bool Armed() const { return Armed_; }

private:
    std::function<void()> Rang_;
    int Fd_ = -1;
    std::unique_ptr<QSocketNotifier> Notifier_;
    QTimer Fallback_;
    bool Armed_ = false;
};

// The desktop's frame-timer clock: the monotonic clock, woken by an alarm
// watched by the Qt event loop.
class TAlarmClock final : public TTimerClock {
public:
    TAlarmClock() : Alarm_([this] { if (Rang) Rang(); }) {}

    int64_t NowNs() const override { return MonotonicNs(); }
    void WakeAt(int64_t whenNs) override { Alarm_.ArmAt(whenNs); }
    void Cancel() override { Alarm_.Disarm(); }
    bool Waiting() const override { return Alarm_.Armed(); }

private:
    TAlarm Alarm_;
};

}  // namespace plumora
