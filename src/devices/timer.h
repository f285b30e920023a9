#pragma once

#include <functional>
#include <memory>

#include "timer_clock.h"
#include "timer_switch.h"

namespace plumora {

// The frame timer. While enabled, OnTimer comes once per Interval
// milliseconds on average (or once per screen refresh where the screen is
// slower), only while CanTick allows it (the application is active and no
// menu is open); between ticks the process sleeps. The time comes from a
// clock the host gives it (SetClock); without one, ticks come only from
// Fire(). Ticks keep to their
// schedule: a tick that came late does not push the later ones back, and a
// long stall is caught up by one tick at most. Setting Enabled to the value
// it has changes nothing; enabling starts the first tick one interval
// later; disabling stops at once.
class TDXTimer final : public TTimerSwitch {
public:
    TDXTimer();
    ~TDXTimer() override;
    TDXTimer(const TDXTimer&) = delete;
    TDXTimer& operator=(const TDXTimer&) = delete;

    int Interval = 10;
    bool ActiveOnly = true;
    // OnTimer(LagCount): LagCount is the number of intervals since the last tick.
    std::function<void(int)> OnTimer;
    // Consulted before each tick (ActiveOnly, menus); no tick when false.
    std::function<bool()> CanTick;
    // Told after each change of Enabled (the sound device sleeps while the
    // game stands still).
    std::function<void(bool)> OnEnabledChanged;

    bool Enabled() const override { return Enabled_; }
    void SetEnabled(bool value) override;

    // Runs one tick now, as the clock would (used by tools that bring their
    // own clock). Does nothing while disabled or inside a tick; CanTick is
    // not consulted: the caller is the clock.
    void Fire();

    // When true the clock is not used: ticks come only from Fire(). Set it
    // before enabling the timer.
    bool ManualClock = false;
    // The clock that wakes the timer; set it before enabling the timer.
    void SetClock(std::unique_ptr<TTimerClock> clock);
    TTimerClock* Clock() const;
    // The screen's refresh rate in Hz; ticks come no faster than the screen
    // presents frames. Unset or 0: only Interval limits them.
    std::function<double()> RefreshRate;
    // CanTick may allow ticks again (the application became active, a menu
    // closed): a timer held back by CanTick resumes now rather than at its
    // next look.
    void Recheck();
    // Whether the clock is waiting to deliver a tick. False while
    // disabled: a paused game has no timer running at all.
    bool Armed() const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> Impl_;
    bool Enabled_ = false;
};

}  // namespace plumora
