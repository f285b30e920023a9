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

// An alarm at a moment of the monotonic clock, to the microsecond: a timer
// file descriptor watched by the event loop. (Qt's own timers, and the
// event loop's waits, count whole milliseconds: a tick would come up to a
// millisecond late, a different amount each time.) Where the system has
// none, a Qt timer rounded up to the millisecond stands in.
//
// Each ring is asked for by ArmAt, but the system timer is not set again for
// every ring: armed from its ring handler for a moment a step later, the
// alarm takes that step as its period and the system timer repeats it by
// itself, so a steady schedule (the frame timer's) sets it once. Any other
// moment, or a ring that nobody asked for again, sets it anew.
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

    // How many times the system timer was set or stopped (a steady schedule
    // sets it once).
    int64_t Settings() const { return Settings_; }
    // The period the system timer repeats, in nanoseconds; 0 when it rings
    // once or is stopped.
    int64_t PeriodNs() const { return PeriodNs_; }
    // The moment the system timer is set to expire next, in nanoseconds on
    // MonotonicNs's clock; 0 when stopped.
    int64_t NextNs() const { return NextNs_; }

private:
    void SetSystemTimer(int64_t firstNs, int64_t periodNs);
    void TimerExpired();

    std::function<void()> Rang_;
    int Fd_ = -1;
    std::unique_ptr<QSocketNotifier> Notifier_;
    QTimer Fallback_;
    bool Armed_ = false;
    // The system timer: its next expiration (0 when stopped) and period.
    int64_t NextNs_ = 0;
    int64_t PeriodNs_ = 0;
    // The moment the last ring was due, and whether nothing was asked of the
    // alarm since it rang.
    int64_t RangForNs_ = 0;
    bool JustRang_ = false;
    int64_t Settings_ = 0;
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

    const TAlarm& Alarm() const { return Alarm_; }

private:
    TAlarm Alarm_;
};

}  // namespace plumora
