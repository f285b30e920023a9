// The frame timer on its real clock: when ticks come, what Enabled does, and
// that the process sleeps between ticks and does not run at all while paused.
// The moments the timer asks its clock for are recorded, so that its
// schedule is judged exactly whatever the machine's load; the real clock
// has to bring each tick no earlier than asked, and soon enough that a busy
// machine keeps to it (the rules themselves are tested in virtual time in
// tests/devices/timer_rules_test.cpp).
#include "timer.h"

#include "alarm.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <vector>

#include "event_loop.h"

namespace plumora {
namespace {

using test::RunEventsFor;
using test::RunEventsUntil;

constexpr int64_t Ms = 1'000'000;

// Processor time used by the whole process, in milliseconds.
double CpuMs() { return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC; }

// The desktop's alarm clock, recording every moment the timer asks to be
// woken at.
class TRecordingClock final : public TTimerClock {
public:
    TRecordingClock() {
        Alarm_.Rang = [this] {
            if (Rang) Rang();
        };
    }

    int64_t NowNs() const override { return Alarm_.NowNs(); }
    void WakeAt(int64_t whenNs) override {
        Wakes.push_back(whenNs);
        Alarm_.WakeAt(whenNs);
    }
    void Cancel() override { Alarm_.Cancel(); }
    bool Waiting() const override { return Alarm_.Waiting(); }

    const TAlarm& Alarm() const { return Alarm_.Alarm(); }

    std::vector<int64_t> Wakes;

private:
    TAlarmClock Alarm_;
};

class TimerTest : public ::testing::Test {
protected:
    TimerTest() {
        auto clock = std::make_unique<TRecordingClock>();
        Clock = clock.get();
        Timer.SetClock(std::move(clock));
        Timer.OnTimer = [this](int lag) {
            TickTimes.push_back(MonotonicNs());
            // The wake that brought this tick: the timer asks for the next
            // one only after the handler.
            Dues.push_back(Clock->Wakes.empty() ? 0 : Clock->Wakes.back());
            Lags.push_back(lag);
            if (Extra) Extra();
        };
    }

    int Ticks() const { return int(TickTimes.size()); }
    double GapMs(size_t i) const { return double(TickTimes[i] - TickTimes[i - 1]) / 1e6; }
    void Clear() {
        TickTimes.clear();
        Dues.clear();
        Lags.clear();
    }

    // Every tick came no earlier than it was due, and each was due one
    // period after the one before was due, however late that one came or
    // long it took; only a tick more than a period late moves the schedule,
    // to the moment it came (before its handler began). Gives how many
    // ticks moved it.
    int ExpectKeptSchedule(int64_t periodNs) {
        int caughtUp = 0;
        for (size_t i = 0; i < TickTimes.size(); ++i) {
            EXPECT_GE(TickTimes[i], Dues[i]) << "tick " << i << " early";
            if (i == 0) continue;
            if (Dues[i] == Dues[i - 1] + periodNs) continue;
            ++caughtUp;
            EXPECT_GT(Dues[i], Dues[i - 1] + periodNs) << "tick " << i;
            EXPECT_LE(Dues[i], TickTimes[i - 1])
                << "tick " << i << " due " << double(Dues[i] - Dues[i - 1]) / 1e6
                << " ms after the one before, counted from when that one came or ended";
        }
        return caughtUp;
    }

    TDXTimer Timer;
    TRecordingClock* Clock = nullptr;
    std::vector<int64_t> TickTimes, Dues;
    std::vector<int> Lags;
    std::function<void()> Extra;
};

TEST_F(TimerTest, EnablingStartsTheFirstTickOneIntervalLater) {
    Timer.Interval = 50;
    const int64_t enabledAt = MonotonicNs();
    Timer.SetEnabled(true);
    const int64_t enabledBy = MonotonicNs();
    EXPECT_TRUE(Timer.Armed());
    ASSERT_TRUE(RunEventsUntil([&] { return Ticks() > 0; }, 5000));
    EXPECT_GE(Dues[0], enabledAt + 50 * Ms);
    EXPECT_LE(Dues[0], enabledBy + 50 * Ms);
    EXPECT_GE(TickTimes[0], Dues[0]);
    EXPECT_GE(Lags[0], 1);
}

TEST_F(TimerTest, EnablingAnEnabledTimerDoesNotPutItsTickOff) {
    Timer.Interval = 300;
    Timer.SetEnabled(true);
    ASSERT_EQ(Clock->Wakes.size(), 1u);
    const int64_t due = Clock->Wakes.back();
    RunEventsFor(100);
    Timer.SetEnabled(true);  // a restart would ask for a tick 300 ms from now
    EXPECT_EQ(Clock->Wakes.size(), 1u) << "asked for "
                                       << double(Clock->Wakes.back() - due) / 1e6 << " ms later";
    ASSERT_TRUE(RunEventsUntil([&] { return Ticks() > 0; }, 5000));
    EXPECT_EQ(Dues[0], due);
    EXPECT_GE(TickTimes[0], due);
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
    const int64_t enabledAt = MonotonicNs();
    Timer.SetEnabled(true);
    const double cpuBefore = CpuMs();
    RunEventsFor(300);
    const double cpu = CpuMs() - cpuBefore;
    Timer.SetEnabled(false);

    // Thirty on time; a busy machine that wakes the process late loses some.
    ASSERT_GE(Ticks(), 5);
    EXPECT_LE(Ticks(), 31);
    // Tick i is due (i + 1) intervals after the start and never comes before.
    for (size_t i = 0; i < TickTimes.size(); ++i)
        EXPECT_GE(TickTimes[i] - enabledAt, 10 * Ms * int64_t(i + 1)) << "tick " << i;
    ExpectKeptSchedule(10 * Ms);
    // A waiting loop would burn the whole 300 ms.
    EXPECT_LT(cpu, 150.0);
}

// At a screen's 60 Hz the period is 16.667 ms to the nanosecond: a period
// rounded to whole milliseconds (16 or 17) is a third of one off, and the
// alarm (below) rings at the moment asked, not at a whole millisecond.
TEST_F(TimerTest, TicksKeepAPeriodOfAFractionOfAMillisecond) {
    Timer.Interval = 10;
    Timer.RefreshRate = [] { return 60.0; };
    Timer.SetEnabled(true);
    ASSERT_TRUE(RunEventsUntil([&] { return Ticks() >= 61; }, 20'000));
    Timer.SetEnabled(false);
    constexpr int64_t periodNs = int64_t(1e9 / 60.0);
    ExpectKeptSchedule(periodNs);
    // At least one step on the schedule, to judge the period by.
    int steps = 0;
    for (size_t i = 1; i < Dues.size(); ++i) steps += Dues[i] - Dues[i - 1] == periodNs;
    EXPECT_GT(steps, 0);
}

// The alarm under the timer rings at its moment, not at the next whole
// millisecond. Each ring is set for 0.4 ms past a millisecond: the system
// timer is set for that moment to the nanosecond, and the ring never comes
// before it. How late it comes is up to the machine's load; the best of
// twenty rings is judged against a bound that a loaded machine keeps (a
// whole blocked wait, not a fraction of a millisecond).
TEST(AlarmTest, RingsWithinAFractionOfAMillisecond) {
    int64_t armedFor = 0, bestLateNs = INT64_MAX;
    bool rang = false;
    TAlarm alarm([&] {
        bestLateNs = std::min(bestLateNs, MonotonicNs() - armedFor);
        rang = true;
    });
    for (int ring = 0; ring < 20; ++ring) {
        armedFor = (MonotonicNs() / Ms + 3) * Ms + 400'000;
        rang = false;
        alarm.ArmAt(armedFor);
        EXPECT_EQ(alarm.NextNs(), armedFor) << "ring " << ring << " set for another moment";
        ASSERT_TRUE(RunEventsUntil([&] { return rang; }, 5000)) << "ring " << ring;
    }
    EXPECT_GE(bestLateNs, 0);  // never early
    EXPECT_LT(bestLateNs, 50 * Ms) << "best ring " << double(bestLateNs) / 1e6 << " ms late";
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
    // Rings that came a period or more late: the system timer had expired
    // again meanwhile, and the next moment asked for sets it anew.
    int MissedRings() const {
        int missed = 0;
        for (size_t i = 0; i < RingNs.size(); ++i) missed += LateNs(i) >= PeriodNs;
        return missed;
    }

    int64_t PeriodNs;
    int64_t NextNs = 0;
    bool KeepAsking = true;
    // The handler stops asking once this many rings came.
    size_t AskUntil = SIZE_MAX;
    std::vector<int64_t> RingNs, AskedNs;
    // After each ring that asked for the next: the moment the system timer
    // was then set to expire.
    // and the period it then repeats.
    std::vector<int64_t> SetForNs, RepeatsNs;
    TAlarm Alarm{[this] {
        RingNs.push_back(MonotonicNs());
        AskedNs.push_back(NextNs);
        if (!KeepAsking || RingNs.size() >= AskUntil) return;
        NextNs += PeriodNs;
        Alarm.ArmAt(NextNs);
        SetForNs.push_back(Alarm.NextNs());
        RepeatsNs.push_back(Alarm.PeriodNs());
    }};
};

// Over a hundred rings on a steady schedule the system timer is set a few
// times (once for the first ring, once to repeat, and again only after a
// wake so late that a ring was missed), not once a ring; the rings keep to
// the schedule: none early, and after every ring the system timer expires
// next at the very moment asked for (a schedule counted from each ring
// would drift later by the handling time of every ring before).
TEST(AlarmTest, ASteadyScheduleSetsTheSystemTimerOnceAndDoesNotDrift) {
    TRepeatingRings rings(10 * Ms);
    rings.AskUntil = 100;
    rings.Start();
    ASSERT_TRUE(rings.RunUntil(100));
    EXPECT_LE(rings.Alarm.Settings(), 5 + 3 * rings.MissedRings()) << "set again for every ring";
    EXPECT_EQ(rings.Alarm.PeriodNs(), 10 * Ms);
    for (size_t i = 0; i < rings.RingNs.size(); ++i) EXPECT_GE(rings.LateNs(i), 0) << "ring " << i << " early";
    ASSERT_EQ(rings.SetForNs.size(), 99u);
    for (size_t i = 0; i < rings.SetForNs.size(); ++i)
        EXPECT_EQ(rings.SetForNs[i], rings.AskedNs[i] + 10 * Ms)
            << "after ring " << i << " the system timer expires "
            << double(rings.SetForNs[i] - rings.AskedNs[i] - 10 * Ms) / 1e6 << " ms off the schedule";
}

TEST(AlarmTest, AChangedScheduleSetsTheSystemTimerAgain) {
    TRepeatingRings rings(10 * Ms);
    rings.Start();
    ASSERT_TRUE(rings.RunUntil(20));
    const int64_t settings = rings.Alarm.Settings();
    const size_t changedAt = rings.RepeatsNs.size();
    rings.PeriodNs = 7 * Ms;  // from the next ring on
    ASSERT_TRUE(rings.RunUntil(60));
    rings.KeepAsking = false;
    EXPECT_GT(rings.Alarm.Settings(), settings);
    // From the change on the system timer repeats the new step, or rings
    // once where a ring came so late that the schedule had fallen behind.
    int newStep = 0;
    for (size_t i = changedAt; i < rings.RepeatsNs.size(); ++i) {
        EXPECT_TRUE(rings.RepeatsNs[i] == 7 * Ms || rings.RepeatsNs[i] == 0)
            << "after ring " << i << " it repeats " << double(rings.RepeatsNs[i]) / 1e6 << " ms";
        newStep += rings.RepeatsNs[i] == 7 * Ms;
    }
    EXPECT_GT(newStep, 0);
    // Every ring at its moment or after it, on the new step too.
    for (size_t i = 0; i < rings.RingNs.size(); ++i) EXPECT_GE(rings.LateNs(i), 0) << "ring " << i << " early";
    EXPECT_EQ(rings.AskedNs.back() - rings.AskedNs[rings.AskedNs.size() - 2], 7 * Ms);
}

// A repeating timer whose ring asks for nothing more rings no more, and
// the system timer stops instead of waking the process every period; so
// does one disarmed.
TEST(AlarmTest, RingsNobodyAskedForStop) {
    TRepeatingRings rings(5 * Ms);
    rings.AskUntil = 6;  // the sixth ring asks for nothing more
    rings.Start();
    ASSERT_TRUE(rings.RunUntil(6));
    EXPECT_FALSE(rings.Alarm.Armed());
    // The repeat after it is nobody's: it stops the system timer (however
    // late a busy machine lets it come).
    EXPECT_TRUE(RunEventsUntil([&] { return rings.Alarm.PeriodNs() == 0; }, 5000))
        << "the system timer still repeats";
    RunEventsFor(50);
    EXPECT_EQ(rings.RingNs.size(), 6u);
    EXPECT_EQ(rings.Alarm.PeriodNs(), 0);
    EXPECT_EQ(rings.Alarm.NextNs(), 0);

    rings.AskUntil = SIZE_MAX;
    rings.Start();
    ASSERT_TRUE(rings.RunUntil(10));
    rings.Alarm.Disarm();
    EXPECT_EQ(rings.Alarm.PeriodNs(), 0);
    EXPECT_EQ(rings.Alarm.NextNs(), 0) << "disarmed, the system timer still runs";
    const size_t rung = rings.RingNs.size();
    RunEventsFor(50);
    EXPECT_EQ(rings.RingNs.size(), rung);
    EXPECT_EQ(rings.Alarm.PeriodNs(), 0);
}

// The frame timer's own schedule on the alarm: a hundred ticks set the
// system timer a few times, not a hundred.
// (Each tick that a busy machine brought so late that the schedule moved
// sets it again, once or twice.)
TEST_F(TimerTest, TheFrameTimersScheduleSetsTheSystemTimerOnlyWhenItChanges) {
    Timer.Interval = 10;
    Timer.SetEnabled(true);
    ASSERT_TRUE(RunEventsUntil([&] { return Ticks() >= 100; }, 20'000));
    const int caughtUp = ExpectKeptSchedule(10 * Ms);
    EXPECT_LE(Clock->Alarm().Settings(), 5 + 3 * caughtUp);
    Timer.SetEnabled(false);
    EXPECT_EQ(Clock->Alarm().PeriodNs(), 0) << "disabled, the system timer still runs";
}

// Busy-waits, as a slow frame would.
void Spin(double ms) {
    QElapsedTimer spin;
    spin.start();
    while (double(spin.nsecsElapsed()) / 1e6 < ms) {}
}

TEST_F(TimerTest, LateTicksDoNotPushTheScheduleBack) {
    // Every tick takes 4 ms: a timer that counted each interval from the end
    // of the last tick would ask for the next 14 ms after this one was due,
    // and come 1000 / 14 times a second instead of 100.
    Timer.Interval = 10;
    Extra = [] { Spin(4); };
    Timer.SetEnabled(true);
    ASSERT_TRUE(RunEventsUntil([&] { return Ticks() >= 30; }, 20'000));
    Timer.SetEnabled(false);
    // (A busy machine may bring most ticks more than a period late: each
    // is still judged.)
    ExpectKeptSchedule(10 * Ms);
}

TEST_F(TimerTest, LatenessIsNotCarriedIntoTheNextInterval) {
    // Every other tick takes 15 ms, so the tick after it comes 5 ms late.
    // Kept to its schedule, the one after that is due 10 ms after the late
    // one was due, 5 ms after it came: two ticks per 20 ms. A timer that
    // counted the next interval from the moment a late tick came would ask
    // for it 10 ms after that, two ticks per 25 ms. (The rule itself is
    // tested exactly on a virtual clock in timer_rules_test.cpp.)
    Timer.Interval = 10;
    Extra = [this] {
        if (Ticks() % 2 == 1) Spin(15);
    };
    Timer.SetEnabled(true);
    ASSERT_TRUE(RunEventsUntil([&] { return Ticks() >= 30; }, 20'000));
    Timer.SetEnabled(false);
    ExpectKeptSchedule(10 * Ms);
}

TEST_F(TimerTest, AStallIsCaughtUpByOneTickAtMost) {
    Timer.Interval = 10;
    int64_t stallEnded = 0;
    Extra = [&] {
        if (Ticks() == 3) {
            Spin(65);  // six and a half intervals lost
            stallEnded = MonotonicNs();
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
    for (const int64_t t : TickTimes)
        if (t >= stallEnded && t < stallEnded + 50'000'000) ++after;
    EXPECT_LE(after, 8) << "a burst of catching-up ticks";
    EXPECT_GE(after, 2) << "the ticks did not go on after the stall";
}

TEST_F(TimerTest, TicksFollowTheSlowerOfIntervalAndScreenRefresh) {
    struct Case {
        const char* name;
        double refreshHz;
        int64_t periodNs;
        int maxTicks;  // in 400 ms
    };
    const Case cases[] = {
        {"a 25 Hz screen paces the ticks", 25, 40 * Ms, 11},
        {"a 200 Hz screen leaves the 10 ms interval", 200, 10 * Ms, 41},
        {"an unknown refresh leaves the interval", 0, 10 * Ms, 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        Timer.RefreshRate = [hz = c.refreshHz] { return hz; };
        const int64_t enabledAt = MonotonicNs();
        Timer.SetEnabled(true);
        RunEventsFor(400);
        ASSERT_TRUE(RunEventsUntil([&] { return Ticks() >= 3; }, 5000));
        Timer.SetEnabled(false);
        EXPECT_LE(Ticks(), c.maxTicks);
        // The first tick one interval after the start, then one period
        // apart: tick i is never before its place in the schedule.
        for (size_t i = 1; i < TickTimes.size(); ++i)
            EXPECT_GE(TickTimes[i] - enabledAt, 10 * Ms + c.periodNs * int64_t(i)) << "tick " << i;
        const int caughtUp = ExpectKeptSchedule(c.periodNs);
        EXPECT_LT(caughtUp, Ticks() - 1) << "no tick kept to the schedule";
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
    Timer.Recheck();
    // The next wake is now, not the held timer's next look a quarter of a
    // second on.
    EXPECT_LE(Clock->Wakes.back(), MonotonicNs());
    ASSERT_TRUE(RunEventsUntil([&] { return Ticks() > 0; }, 5000));
    EXPECT_LE(Dues[0], TickTimes[0]);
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
