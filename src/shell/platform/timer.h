#pragma once

#include <functional>
#include <memory>

namespace plumora {

// The frame timer. While enabled, OnTimer comes at most once per Interval
// milliseconds, only while CanTick allows it (the application is active and
// no menu is open); between ticks the process sleeps. Setting Enabled to the
// value it has changes nothing; enabling starts the first tick one interval
// later; disabling stops at once.
class TDXTimer {
public:
    TDXTimer();
    ~TDXTimer();
    TDXTimer(const TDXTimer&) = delete;
    TDXTimer& operator=(const TDXTimer&) = delete;

    int Interval = 10;
    bool ActiveOnly = true;
    // OnTimer(LagCount): LagCount is the number of intervals since the last tick.
    std::function<void(int)> OnTimer;
    // Consulted before each tick (ActiveOnly, menus); no tick when false.
    std::function<bool()> CanTick;

    bool Enabled() const { return Enabled_; }
    void SetEnabled(bool value);

    // Runs one tick now, as the clock would (used by tools that bring their
    // own clock). Does nothing while disabled.
    void Fire();

private:
    struct TImpl;
    std::unique_ptr<TImpl> Impl_;
    bool Enabled_ = false;
};

}  // namespace plumora
