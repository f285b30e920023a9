// The frame timer's rules on a clock of the test's own: virtual time that
// moves only when the test says, and wakes that come exactly when, as late
// or as early as the test says. The same in every build, and no real time
// passes.
#include "timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace plumora {
namespace {

constexpr int64_t Ms = 1'000'000;

class TVirtualClock final : public TTimerClock {
public:
    int64_t NowNs() const override { return Now; }
    void WakeAt(int64_t whenNs) override { Wake = whenNs; }
    void Cancel() override { Wake.reset(); }
    bool Waiting() const override { return Wake.has_value(); }
    int64_t EarlinessNs() const override { return Earliness; }

    int64_t Now = 0;
    std::optional<int64_t> Wake;
    int64_t Earliness = 0;
};

class TimerRulesTest : public ::testing::Test {
protected:
    TimerRulesTest() {
        auto clock = std::make_unique<TVirtualClock>();
        Clock = clock.get();
        Timer.Interval = 10;
        Timer.SetClock(std::move(clock));
        Timer.OnTimer = [this](int lag) {
            Ticks.push_back(Clock->Now);
            Lags.push_back(lag);
        };
    }

    // Lets time run to `until`; each wake comes `Late(due)` after the moment
    // it was set for (0: on time; negative: early), never before now.
    void RunUntil(int64_t until) {
        while (Clock->Wake) {
            const int64_t ring = std::max(Clock->Now, *Clock->Wake + (Late ? Late(*Clock->Wake) : 0));
            if (ring > until) break;
            Clock->Now = ring;
            Clock->Wake.reset();
            Clock->Rang();
        }
        Clock->Now = std::max(Clock->Now, until);
    }

    // The gaps between the ticks seen.
    std::vector<int64_t> Gaps() const {
        std::vector<int64_t> gaps;
        for (size_t i = 1; i < Ticks.size(); ++i) gaps.push_back(Ticks[i] - Ticks[i - 1]);
        return gaps;
    }

    TDXTimer Timer;
    TVirtualClock* Clock = nullptr;
    std::function<int64_t(int64_t)> Late;
    std::vector<int64_t> Ticks;
    std::vector<int> Lags;
};

TEST_F(TimerRulesTest, TicksComeOnTheirScheduleFromOneIntervalAfterEnabling) {
    Clock->Now = 5 * Ms;
    Timer.SetEnabled(true);
    RunUntil(55 * Ms);
    EXPECT_EQ(Ticks, (std::vector<int64_t>{15 * Ms, 25 * Ms, 35 * Ms, 45 * Ms, 55 * Ms}));
    EXPECT_EQ(Lags, (std::vector<int>{1, 1, 1, 1, 1}));
}

// Every wake 3 ms late: the ticks come 3 ms after each due moment, still 10
// ms apart (100 a second); a timer that waited a whole interval from each
// late tick would give one every 13 ms.
TEST_F(TimerRulesTest, LatenessIsNotCarriedIntoTheNextInterval) {
    Late = [](int64_t) { return 3 * Ms; };
    Timer.SetEnabled(true);
    RunUntil(1000 * Ms + 3 * Ms);
    ASSERT_EQ(Ticks.size(), 100u);
    EXPECT_EQ(Ticks.front(), 13 * Ms);
    for (const int64_t gap : Gaps()) ASSERT_EQ(gap, 10 * Ms);
}

// Alternately 1 and 6 ms late: the gaps are 15 and 5 ms, the schedule kept.
TEST_F(TimerRulesTest, ALateTickDoesNotPushTheNextOneBack) {
    int wakes = 0;
    Late = [&wakes](int64_t) { return (wakes++ % 2 ? 6 : 1) * Ms; };
    Timer.SetEnabled(true);
    RunUntil(56 * Ms);
    EXPECT_EQ(Ticks, (std::vector<int64_t>{11 * Ms, 26 * Ms, 31 * Ms, 46 * Ms, 51 * Ms}));
}

// A stall of 55 ms at the first tick: that tick, one tick at once for what
// was missed, then the schedule goes on from there; never a burst.
TEST_F(TimerRulesTest, AStallIsCaughtUpByOneTickAtMost) {
    bool stalled = false;
    Late = [&stalled](int64_t) {
        if (stalled) return int64_t{0};
        stalled = true;
        return 55 * Ms;
    };
    Timer.SetEnabled(true);
    RunUntil(85 * Ms);
    EXPECT_EQ(Ticks, (std::vector<int64_t>{65 * Ms, 65 * Ms, 75 * Ms, 85 * Ms}));
    EXPECT_EQ(Lags.front(), 6) << "the late tick tells how many intervals passed";
}

// At a 60 Hz screen the period is the refresh period to the nanosecond, not
// the 10 ms interval and not a whole number of milliseconds.
TEST_F(TimerRulesTest, KeepsThePeriodOfA60HzRefreshExactly) {
    Timer.RefreshRate = [] { return 60.0; };
    Timer.SetEnabled(true);
    RunUntil(10'000 * Ms);
    const int64_t period = 16'666'666;
    ASSERT_EQ(Ticks.size(), 600u);
    EXPECT_EQ(Ticks.front(), 10 * Ms) << "the first tick one interval after enabling";
    for (const int64_t gap : Gaps()) ASSERT_EQ(gap, period);
}

TEST_F(TimerRulesTest, ASlowerIntervalThanTheScreenIsKept) {
    Timer.Interval = 25;
    Timer.RefreshRate = [] { return 60.0; };
    Timer.SetEnabled(true);
    RunUntil(110 * Ms);
    EXPECT_EQ(Ticks, (std::vector<int64_t>{25 * Ms, 50 * Ms, 75 * Ms, 100 * Ms}));
}

// CanTick false holds the ticks back without disabling the timer; Recheck
// resumes at once, the held time not caught up; without a Recheck the timer
// looks again a quarter of a second later.
TEST_F(TimerRulesTest, CanTickHoldsTicksAndRecheckResumesAtOnce) {
    bool allowed = true;
    Timer.CanTick = [&allowed] { return allowed; };
    Timer.SetEnabled(true);
    RunUntil(20 * Ms);
    ASSERT_EQ(Ticks.size(), 2u);

    allowed = false;
    RunUntil(200 * Ms);
    EXPECT_EQ(Ticks.size(), 2u) << "no tick while held";
    EXPECT_TRUE(Timer.Enabled());
    EXPECT_TRUE(Timer.Armed()) << "the timer still looks now and then";

    allowed = true;
    Timer.Recheck();
    RunUntil(225 * Ms);
    EXPECT_EQ(Ticks, (std::vector<int64_t>{10 * Ms, 20 * Ms, 200 * Ms, 210 * Ms, 220 * Ms}));
}

TEST_F(TimerRulesTest, WithoutRecheckAHeldTimerResumesAtItsNextLook) {
    bool allowed = false;
    Timer.CanTick = [&allowed] { return allowed; };
    Timer.SetEnabled(true);
    RunUntil(100 * Ms);  // held at 10 ms; it looks again at 260 ms
    allowed = true;
    RunUntil(280 * Ms);
    EXPECT_EQ(Ticks, (std::vector<int64_t>{260 * Ms, 270 * Ms, 280 * Ms}));
}

TEST_F(TimerRulesTest, RecheckWhileNotHeldChangesNothing) {
    Timer.SetEnabled(true);
    RunUntil(14 * Ms);
    Timer.Recheck();
    RunUntil(30 * Ms);
    EXPECT_EQ(Ticks, (std::vector<int64_t>{10 * Ms, 20 * Ms, 30 * Ms}));
}

// A clock that wakes only at fixed moments says how early a wake may come:
// within that the tick is taken, outside it the timer waits for its moment.
TEST_F(TimerRulesTest, AWakeWithinTheEarlinessTicksAndOneOutsideWaits) {
    struct TCase {
        const char* Why;
        int64_t Early;
        int64_t TickAt;
    };
    const TCase cases[] = {
        {"on time", 0, 10 * Ms},
        {"early by less than allowed", 1'999'999, 10 * Ms - 1'999'999},
        {"early by exactly what is allowed", 2 * Ms, 8 * Ms},
        {"too early: waits for the due moment", 2 * Ms + 1, 10 * Ms},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Why);
        TDXTimer timer;
        auto owned = std::make_unique<TVirtualClock>();
        TVirtualClock& clock = *owned;
        clock.Earliness = 2 * Ms;
        timer.Interval = 10;
        timer.SetClock(std::move(owned));
        std::vector<int64_t> ticks;
        timer.OnTimer = [&](int) { ticks.push_back(clock.Now); };
        timer.SetEnabled(true);
        ASSERT_EQ(clock.Wake, 10 * Ms);
        // The first wake comes early; a second, if the timer asks for one,
        // on time.
        clock.Now = 10 * Ms - c.Early;
        clock.Wake.reset();
        clock.Rang();
        if (ticks.empty()) {
            ASSERT_EQ(clock.Wake, 10 * Ms) << "the timer waits for its moment";
            clock.Now = *clock.Wake;
            clock.Wake.reset();
            clock.Rang();
        }
        EXPECT_EQ(ticks, (std::vector<int64_t>{c.TickAt}));
        // An early tick keeps the schedule: the next is due a period after
        // the due moment, not after the early wake.
        EXPECT_EQ(clock.Wake, 20 * Ms);
    }
}

// A tick that stops and starts the timer (which arms the clock afresh) and
// then waits in an event loop of its own, as a message box does: the clock
// rings in that loop, but no tick runs inside the tick; the due one comes
// once the tick has ended, then the schedule goes on.
TEST_F(TimerRulesTest, NoTickRunsInsideATickThatWaitsInALoopOfItsOwn) {
    int depth = 0, deepest = 0;
    Timer.OnTimer = [&](int) {
        Ticks.push_back(Clock->Now);
        deepest = std::max(deepest, ++depth);
        if (Ticks.size() == 2) {
            Timer.SetEnabled(false);
            Timer.SetEnabled(true);
            RunUntil(Clock->Now + 35 * Ms);  // the box is up for 35 ms
        }
        --depth;
    };
    Timer.SetEnabled(true);
    RunUntil(80 * Ms);
    EXPECT_EQ(deepest, 1) << "a tick ran inside a tick";
    // Due at 30 ms, one interval after the restart: taken at 55 ms, when the
    // tick ended, and caught up once; then every 10 ms.
    EXPECT_EQ(Ticks, (std::vector<int64_t>{10 * Ms, 20 * Ms, 55 * Ms, 55 * Ms, 65 * Ms, 75 * Ms}));
}

// A clock given to a timer that runs takes over (the one before goes with
// the call): it wakes the first tick one interval after it came, and the
// schedule goes on on it.
TEST_F(TimerRulesTest, AClockGivenToARunningTimerTakesOver) {
    Timer.SetEnabled(true);
    RunUntil(25 * Ms);
    ASSERT_EQ(Ticks.size(), 2u);
    auto owned = std::make_unique<TVirtualClock>();
    TVirtualClock& next = *owned;
    next.Now = 1000 * Ms;
    Timer.SetClock(std::move(owned));
    Clock = &next;
    EXPECT_EQ(next.Wake, 1010 * Ms);
    RunUntil(1030 * Ms);
    EXPECT_EQ(Ticks, (std::vector<int64_t>{10 * Ms, 20 * Ms, 1010 * Ms, 1020 * Ms, 1030 * Ms}));
}

TEST_F(TimerRulesTest, DisablingStopsTheClockAndEnablingStartsAfresh) {
    Timer.SetEnabled(true);
    RunUntil(25 * Ms);
    Timer.SetEnabled(false);
    EXPECT_FALSE(Clock->Waiting());
    RunUntil(100 * Ms);
    Timer.SetEnabled(true);
    RunUntil(125 * Ms);
    EXPECT_EQ(Ticks, (std::vector<int64_t>{10 * Ms, 20 * Ms, 110 * Ms, 120 * Ms}));
}

}  // namespace
}  // namespace plumora
