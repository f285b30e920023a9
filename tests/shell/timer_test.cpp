// The frame timer on its real clock: when ticks come, what Enabled does, and
// that the process sleeps between ticks and does not run at all while paused.
#include "timer.h"

#include "alarm.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <vector>

#include "event_loop.h"

namespace plumora {
namespace {

using test::RunEventsFor;
using test::RunEventsUntil;

// Processor time used by the whole process, in milliseconds.
double CpuMs() { return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC; }

class TimerTest : public ::testing::Test {
protected:
    TimerTest() {
        Timer.SetClock(std::make_unique<TAlarmClock>());
        Clock.start();
        Timer.OnTimer = [this](int lag) {
            TickTimes.push_back(Clock.nsecsElapsed());
            Lags.push_back(lag);
            if (Extra) Extra();
        };
    }

    int Ticks() const { return int(TickTimes.size()); }
    double GapMs(size_t i) const { return double(TickTimes[i] - TickTimes[i - 1]) / 1e6; }

    // Runs the timer for `ms` and gives its ticks per second.
    double RateOver(int ms) {
        const qint64 enabledAt = Clock.nsecsElapsed();
        Timer.SetEnabled(true);
        RunEventsFor(ms);
        Timer.SetEnabled(false);
        return double(Ticks()) / (double(TickTimes.back() - enabledAt) / 1e9);
    }

    QElapsedTimer Clock;
    TDXTimer Timer;
    std::vector<qint64> TickTimes;
    std::vector<int> Lags;
    std::function<void()> Extra;
};

TEST_F(TimerTest, EnablingStartsTheFirstTickOneIntervalLater) {
    Timer.Interval = 50;
    const qint64 enabledAt = Clock.nsecsElapsed();
    Timer.SetEnabled(true);
    EXPECT_TRUE(Timer.Armed());
    ASSERT_TRUE(RunEventsUntil([&] { return Ticks() > 0; }, 2000));
    EXPECT_GE(double(TickTimes[0] - enabledAt) / 1e6, 50.0);
    EXPECT_GE(Lags[0], 1);
}

TEST_F(TimerTest, EnablingAnEnabledTimerDoesNotPutItsTickOff) {
    Timer.Interval = 300;
    Timer.SetEnabled(true);
    RunEventsFor(250);
    ASSERT_EQ(Ticks(), 0);
    Timer.SetEnabled(true);  // a restart would move the tick to 550 ms
    ASSERT_TRUE(RunEventsUntil([&] { return Ticks() > 0; }, 2000));
    EXPECT_LT(double(TickTimes[0]) / 1e6, 500.0);
}

TEST_F(TimerTest, DisablingStopsAtOnceEvenInsideATick) {
    Timer.SetEnabled(true);
    Extra = [this] { Timer.SetEnabled(false); };
    ASSERT_TRUE(RunEventsUntil([&] { return Ticks() > 0; }, 2000));
    RunEventsFor(100);
    EXPECT_EQ(Ticks(), 1);
    EXPECT_FALSE(Timer.Enabled());
    EXPECT_FALSE(Timer.Armed());

    Timer.SetEnabled(false);  // disabling a disabled timer: still nothing
    RunEventsFor(50);
    EXPECT_EQ(Ticks(), 1);
}

TEST_F(TimerTest, WhilePausedNoTimerRunsAndNoProcessorTimeIsSpent) {
    Timer.SetEnabled(true);
    ASSERT_TRUE(RunEventsUntil([&] { return Ticks() >= 3; }, 2000));
    Timer.SetEnabled(false);
    EXPECT_FALSE(Timer.Armed());

    const int ticks = Ticks();
    const double cpuBefore = CpuMs();
    RunEventsFor(200);
    EXPECT_EQ(Ticks(), ticks);
    EXPECT_LT(CpuMs() - cpuBefore, 30.0);
}

TEST_F(TimerTest, RunningTicksNoEarlierThanTheirScheduleAndSleepsBetween) {
    Timer.Interval = 10;
    const qint64 enabledAt = Clock.nsecsElapsed();
    Timer.SetEnabled(true);
    const double cpuBefore = CpuMs();
    RunEventsFor(300);
    const double cpu = CpuMs() - cpuBefore;

    ASSERT_GE(Ticks(), 10);
    EXPECT_LE(Ticks(), 30);
    // Tick i is due (i + 1) intervals after the start and never comes before.
    for (size_t i = 0; i < TickTimes.size(); ++i)
        EXPECT_GE(double(TickTimes[i] - enabledAt) / 1e6, 10.0 * double(i + 1)) << "tick " << i;
    // A waiting loop would burn the whole 300 ms.
    EXPECT_LT(cpu, 150.0);
}

// At a screen's 60 Hz the period is 16.667 ms, kept to a fraction of a
// millisecond: a period rounded to whole milliseconds (16 or 17) is a third
// of one off. Judged by the mean gap between the first and the last of 61
// ticks, which late wakes on a loaded machine move by a few hundredths of a
// millisecond at most (a kept schedule does not add them up); a stall long
// enough to be caught up spoils a second, so up to three are measured.
// Whether each tick comes to the microsecond is the alarm's test below.
TEST_F(TimerTest, TicksKeepAPeriodOfAFractionOfAMillisecond) {
    Timer.Interval = 10;
    Timer.RefreshRate = [] { return 60.0; };
    double meanGapMs = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        TickTimes.clear();
        Timer.SetEnabled(true);
        ASSERT_TRUE(RunEventsUntil([&] { return Ticks() >= 61; }, 5000));
        Timer.SetEnabled(false);
        meanGapMs = double(TickTimes.back() - TickTimes.front()) / 1e6 / double(Ticks() - 1);
        if (std::abs(meanGapMs - 1000.0 / 60.0) < 0.1) break;
    }
    EXPECT_NEAR(meanGapMs, 1000.0 / 60.0, 0.1);
}

// The alarm under the timer rings at its moment, not at the next whole
// millisecond. Each ring is set for 0.4 ms past a millisecond, where a clock
// of whole milliseconds comes at least 0.6 ms late; the best of twenty rings
// is judged, so a loaded machine that wakes late now and then cannot fail it.
TEST(AlarmTest, RingsWithinAFractionOfAMillisecond) {
    constexpr int64_t NsPerMs = 1'000'000;
    int64_t armedFor = 0, bestLateNs = INT64_MAX;
    bool rang = false;
    TAlarm alarm([&] {
        bestLateNs = std::min(bestLateNs, MonotonicNs() - armedFor);
        rang = true;
    });
    for (int ring = 0; ring < 20; ++ring) {
        armedFor = (MonotonicNs() / NsPerMs + 3) * NsPerMs + 400'000;
        rang = false;
        alarm.ArmAt(armedFor);
        ASSERT_TRUE(RunEventsUntil([&] { return rang; }, 1000)) << "ring " << ring;
    }
    EXPECT_GE(bestLateNs, 0);  // never early
    EXPECT_LT(bestLateNs, 300'000) << "best ring " << double(bestLateNs) / 1e6 << " ms late";
}

// A ring handler that asks for the next ring one period after the last
// asked for, as the frame timer does; it may change the period or stop
// asking.
struct TRepeatingRings {
    explicit TRepeatingRings(int64_t periodNs) : PeriodNs(periodNs) {}

    void Start() {
        NextNs = MonotonicNs() + PeriodNs;
        Alarm.ArmAt(NextNs);
    }
    bool RunUntil(size_t rings) {
        return RunEventsUntil([&] { return RingNs.size() >= rings; }, 20'000);
    }
    // How late ring i came after the moment it was asked for.
    int64_t LateNs(size_t i) const { return RingNs[i] - AskedNs[i]; }

    int64_t PeriodNs;
    int64_t NextNs = 0;
    bool KeepAsking = true;
    std::vector<int64_t> RingNs, AskedNs;
    TAlarm Alarm{[this] {
        RingNs.push_back(MonotonicNs());
        AskedNs.push_back(NextNs);
        if (!KeepAsking) return;
        NextNs += PeriodNs;
        Alarm.ArmAt(NextNs);
    }};
};

constexpr int64_t Ms = 1'000'000;

// Over a hundred rings on a steady schedule the system timer is set a few
// times at most (once for the first ring, once to repeat, and again only
// after a wake so late that a ring was missed), not once a ring; the rings
// keep to the schedule: none early, and the best of the last ten no later
// than the best of the first ten allows (a schedule counted from each ring
// would drift later by the handling time of every ring before).
TEST(AlarmTest, ASteadyScheduleSetsTheSystemTimerOnceAndDoesNotDrift) {
    TRepeatingRings rings(10 * Ms);
    rings.Start();
    ASSERT_TRUE(rings.RunUntil(100));
    rings.KeepAsking = false;
    EXPECT_LE(rings.Alarm.Settings(), 10) << "set again for every ring";
    EXPECT_EQ(rings.Alarm.PeriodNs(), 10 * Ms);
    int64_t bestFirst = INT64_MAX, bestLast = INT64_MAX;
    for (size_t i = 0; i < rings.RingNs.size(); ++i) {
        EXPECT_GE(rings.LateNs(i), 0) << "ring " << i << " early";
        if (i < 10) bestFirst = std::min(bestFirst, rings.LateNs(i));
        if (i >= rings.RingNs.size() - 10) bestLast = std::min(bestLast, rings.LateNs(i));
    }
    EXPECT_LT(bestLast, bestFirst + 2 * Ms) << "the schedule drifted";
}

TEST(AlarmTest, AChangedScheduleSetsTheSystemTimerAgain) {
    TRepeatingRings rings(10 * Ms);
    rings.Start();
    ASSERT_TRUE(rings.RunUntil(20));
    const int64_t settings = rings.Alarm.Settings();
    rings.PeriodNs = 7 * Ms;  // from the next ring on
    ASSERT_TRUE(rings.RunUntil(60));
    rings.KeepAsking = false;
    EXPECT_GT(rings.Alarm.Settings(), settings);
    EXPECT_EQ(rings.Alarm.PeriodNs(), 7 * Ms);
    // Every ring at its moment or after it, on the new step too.
    for (size_t i = 0; i < rings.RingNs.size(); ++i) EXPECT_GE(rings.LateNs(i), 0) << "ring " << i << " early";
    EXPECT_EQ(rings.AskedNs.back() - rings.AskedNs[rings.AskedNs.size() - 2], 7 * Ms);
}

// A repeating timer whose ring asks for nothing more rings no more, and
// the system timer stops instead of waking the process every period; so
// does one disarmed.
TEST(AlarmTest, RingsNobodyAskedForStop) {
    TRepeatingRings rings(5 * Ms);
    rings.Start();
    ASSERT_TRUE(rings.RunUntil(5));
    rings.KeepAsking = false;
    ASSERT_TRUE(rings.RunUntil(6));
    RunEventsFor(50);
    EXPECT_EQ(rings.RingNs.size(), 6u);
    EXPECT_FALSE(rings.Alarm.Armed());
    EXPECT_EQ(rings.Alarm.PeriodNs(), 0) << "the system timer still repeats";

    rings.KeepAsking = true;
    rings.Start();
    ASSERT_TRUE(rings.RunUntil(10));
    rings.Alarm.Disarm();
    const size_t rung = rings.RingNs.size();
    RunEventsFor(50);
    EXPECT_EQ(rings.RingNs.size(), rung);
    EXPECT_EQ(rings.Alarm.PeriodNs(), 0);
}

// The frame timer's own schedule on the alarm: a hundred ticks set the
// system timer a few times, not a hundred.
TEST_F(TimerTest, TheFrameTimersScheduleSetsTheSystemTimerOnlyWhenItChanges) {
    Timer.Interval = 10;
    Timer.SetEnabled(true);
    ASSERT_TRUE(RunEventsUntil([&] { return Ticks() >= 100; }, 20'000));
    const auto* clock = dynamic_cast<const TAlarmClock*>(Timer.Clock());
    ASSERT_NE(clock, nullptr);
    EXPECT_LE(clock->Alarm().Settings(), 15);
    Timer.SetEnabled(false);
    EXPECT_EQ(clock->Alarm().PeriodNs(), 0) << "disabled, the system timer still runs";
}

// Busy-waits, as a slow frame would.
void Spin(double ms) {
    QElapsedTimer spin;
    spin.start();
    while (double(spin.nsecsElapsed()) / 1e6 < ms) {}
}

TEST_F(TimerTest, LateTicksDoNotPushTheScheduleBack) {
    // Every tick takes 4 ms: a timer that counted each interval from the end
    // of the last tick would come 1000 / 14 times a second instead of 100.
    Timer.Interval = 10;
    Extra = [] { Spin(4); };
    // Counting from the end of each tick would give at most 71 a second;
    // a busy machine may lose a few ticks to late wakes, but not that many.
    const double rate = RateOver(600);
    EXPECT_GT(rate, 82.0);
    EXPECT_LT(rate, 101.0);
}

TEST_F(TimerTest, LatenessIsNotCarriedIntoTheNextInterval) {
    // Every other tick takes 15 ms, so the tick after it comes 5 ms late.
    // Kept to its schedule, the one after that is on time again: two ticks
    // per 20 ms. A timer that counted the next interval from the moment a
    // late tick came would give two per 25 ms, 80 a second.
    // A loaded machine that wakes the process late now and then loses a few
    // ticks in a run; up to three runs are measured (the fault gives 80 a
    // second in every one). The rule itself is tested exactly on a virtual
    // clock in timer_rules_test.cpp.
    Timer.Interval = 10;
    Extra = [this] {
        if (Ticks() % 2 == 1) Spin(15);
    };
    double rate = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        TickTimes.clear();
        Lags.clear();
        rate = RateOver(600);
        if (rate > 92.0 && rate < 101.0) break;
    }
    EXPECT_GT(rate, 92.0);
    EXPECT_LT(rate, 101.0);
}

TEST_F(TimerTest, AStallIsCaughtUpByOneTickAtMost) {
    Timer.Interval = 10;
    qint64 stallEnded = 0;
    Extra = [&] {
        if (Ticks() == 3) {
            Spin(65);  // six and a half intervals lost
            stallEnded = Clock.nsecsElapsed();
        }
    };
    Timer.SetEnabled(true);
    RunEventsFor(300);
    Timer.SetEnabled(false);
    ASSERT_GT(stallEnded, 0);
    // In the 50 ms after the stall: one catching-up tick and five on the
    // schedule (fewer on a busy machine). Catching up every lost interval
    // would bring twelve.
    int after = 0;
    for (const qint64 t : TickTimes)
        if (t >= stallEnded && t < stallEnded + 50'000'000) ++after;
    EXPECT_LE(after, 8) << "a burst of catching-up ticks";
    EXPECT_GE(after, 2) << "the ticks did not go on after the stall";
}

TEST_F(TimerTest, TicksFollowTheSlowerOfIntervalAndScreenRefresh) {
    struct Case {
        const char* name;
        double refreshHz;
        int minTicks, maxTicks;  // in 400 ms
    };
    const Case cases[] = {
        {"a 25 Hz screen paces the ticks", 25, 5, 11},
        {"a 200 Hz screen leaves the 10 ms interval", 200, 15, 41},
        {"an unknown refresh leaves the interval", 0, 15, 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TickTimes.clear();
        Timer.RefreshRate = [hz = c.refreshHz] { return hz; };
        const qint64 enabledAt = Clock.nsecsElapsed();
        Timer.SetEnabled(true);
        RunEventsFor(400);
        Timer.SetEnabled(false);
        EXPECT_GE(Ticks(), c.minTicks);
        EXPECT_LE(Ticks(), c.maxTicks);
        // The first tick one interval after the start, then one period apart
        // on average: tick i is never before its place in the schedule.
        const double periodMs = std::max(10.0, c.refreshHz > 0 ? 1000.0 / c.refreshHz : 0.0);
        for (size_t i = 1; i < TickTimes.size(); ++i)
            EXPECT_GE(double(TickTimes[i] - enabledAt) / 1e6, 10.0 + periodMs * double(i) - 0.01) << "tick " << i;
    }
}

TEST_F(TimerTest, CanTickHoldsTheTicksBackWithoutDisablingAndRecheckResumes) {
    bool allowed = false;
    Timer.CanTick = [&] { return allowed; };
    Timer.SetEnabled(true);
    RunEventsFor(150);
    EXPECT_EQ(Ticks(), 0);
    EXPECT_TRUE(Timer.Enabled());

    allowed = true;
    const qint64 allowedAt = Clock.nsecsElapsed();
    Timer.Recheck();
    ASSERT_TRUE(RunEventsUntil([&] { return Ticks() > 0; }, 2000));
    EXPECT_LT(double(TickTimes[0] - allowedAt) / 1e6, 100.0);  // not the slow look
}

TEST_F(TimerTest, TicksGoOnInsideANestedLoopButNeverInsideATick) {
    Timer.SetEnabled(true);
    // A modal box opened while the game runs: its loop still gets ticks.
    int ticksInNestedLoop = 0;
    QTimer::singleShot(0, [&] {
        const int before = Ticks();
        RunEventsFor(100);
        ticksInNestedLoop = Ticks() - before;
    });
    RunEventsFor(150);
    EXPECT_GT(ticksInNestedLoop, 0);

    // A tick that waits in a loop of its own gets no tick inside it.
    int depth = 0, deepest = 0;
    Extra = [&] {
        ++depth;
        deepest = std::max(deepest, depth);
        if (depth == 1 && Ticks() < 20) RunEventsFor(30);
        --depth;
    };
    RunEventsFor(200);
    EXPECT_EQ(deepest, 1);
    EXPECT_TRUE(Timer.Armed());
}

TEST_F(TimerTest, ATickThatStopsAndRestartsTheTimerGoesOnOneIntervalLater) {
    // As a reset inside a frame does: off for a message, then on again.
    Extra = [this] {
        Timer.SetEnabled(false);
        Timer.SetEnabled(true);
    };
    Timer.SetEnabled(true);
    ASSERT_TRUE(RunEventsUntil([&] { return Ticks() >= 5; }, 2000));
    for (size_t i = 1; i < TickTimes.size(); ++i) EXPECT_GE(GapMs(i), 10.0);
}

TEST_F(TimerTest, AManualClockTicksOnlyWhenFired) {
    Timer.ManualClock = true;
    Timer.Fire();  // disabled: nothing
    EXPECT_EQ(Ticks(), 0);

    Timer.SetEnabled(true);
    EXPECT_FALSE(Timer.Armed());
    RunEventsFor(60);
    EXPECT_EQ(Ticks(), 0);

    Timer.CanTick = [] { return false; };  // the caller is the clock
    Timer.Fire();
    Timer.Fire();
    EXPECT_EQ(Ticks(), 2);

    Extra = [this] { Timer.Fire(); };  // no tick inside a tick
    Timer.Fire();
    EXPECT_EQ(Ticks(), 3);
}

}  // namespace
}  // namespace plumora
