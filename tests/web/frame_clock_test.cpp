// The frame timer on the page's animation frames: the timer's own rules on
// a clock that wakes only at frames, with the frames scripted.
#include "frame_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "timer.h"

namespace plumora {
namespace {

// Jitter that is the same with every compiler and library.
class TJitter {
public:
    explicit TJitter(double amplitudeMs) : AmplitudeMs_(amplitudeMs) {}
    // -amplitude .. +amplitude
    double Next() {
        State_ = State_ * 6364136223846793005ull + 1442695040888963407ull;
        const double unit = double(State_ >> 11) / double(1ull << 53);
        return (unit * 2 - 1) * AmplitudeMs_;
    }

private:
    double AmplitudeMs_;
    uint64_t State_ = 88172645463325252ull;
};

// The page's animation frames, scripted: a frame reaches the clock only
// while the clock has the page asking for frames, as the page's loop does.
class TScriptedFrames {
public:
    TScriptedFrames() {
        auto clock = std::make_unique<TAnimationFrameClock>([this](bool on) {
            Asking = on;
            Asks.push_back(on);
        });
        Clock = clock.get();
        Timer.SetClock(std::move(clock));
        Timer.RefreshRate = [this] { return Clock->RefreshRate(); };
        Timer.OnTimer = [this](int) { ++TicksOfFrame.back(); };
    }

    void Frame(double timestampMs) {
        TicksOfFrame.push_back(0);
        if (Asking) Clock->Frame(int64_t(std::llround(timestampMs * 1e6)));
    }
    // Frames at `hz` from `startMs` for `seconds`, each moved by the jitter.
    void Run(double hz, double startMs, double seconds, TJitter* jitter = nullptr) {
        const int count = int(std::lround(seconds * hz));
        for (int i = 0; i < count; ++i) Frame(startMs + i * 1000.0 / hz + (jitter ? jitter->Next() : 0.0));
    }
    // Ticks in frames [from, to).
    int TicksBetween(size_t from, size_t to) const {
        int n = 0;
        for (size_t i = from; i < to && i < TicksOfFrame.size(); ++i) n += TicksOfFrame[i];
        return n;
    }
    // Frames in [from, to) without a tick, and with more than one.
    int FramesWithout(size_t from, size_t to) const { return CountFrames(from, to, [](int n) { return n == 0; }); }
    int FramesWithSeveral(size_t from, size_t to) const { return CountFrames(from, to, [](int n) { return n > 1; }); }

    TDXTimer Timer;
    TAnimationFrameClock* Clock = nullptr;
    bool Asking = false;
    std::vector<bool> Asks;
    std::vector<int> TicksOfFrame;

private:
    template <typename TTest>
    int CountFrames(size_t from, size_t to, TTest test) const {
        int n = 0;
        for (size_t i = from; i < to && i < TicksOfFrame.size(); ++i) n += test(TicksOfFrame[i]) ? 1 : 0;
        return n;
    }
};

struct TRateCase {
    const char* Name;
    double FrameHz;
    double TicksPerSecond;
};

TEST(FrameClockTest, TicksComeAtTheFrameRateUpToAHundredASecond) {
    const TRateCase cases[] = {
        {"30 Hz", 30, 30},     {"50 Hz", 50, 50},     {"60 Hz", 60, 60},     {"75 Hz", 75, 75},
        {"90 Hz", 90, 90},     {"100 Hz", 100, 100},  {"120 Hz", 120, 100},  {"144 Hz", 144, 100},
        {"165 Hz", 165, 100},  {"240 Hz", 240, 100},
    };
    for (const TRateCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TScriptedFrames page;
        page.Timer.SetEnabled(true);
        page.Run(c.FrameHz, 120.0, 11.0);
        // Ten seconds after a second to settle.
        const auto settled = size_t(std::lround(c.FrameHz));
        const size_t end = page.TicksOfFrame.size();
        EXPECT_NEAR(page.TicksBetween(settled, end), c.TicksPerSecond * 10, 1);
        EXPECT_NEAR(page.Clock->RefreshRate(), c.FrameHz, c.FrameHz * 0.001);
        EXPECT_EQ(page.FramesWithSeveral(0, end), 0);
        // A screen no faster than the interval: a tick in every frame.
        if (c.FrameHz <= 100) {
            EXPECT_EQ(page.FramesWithout(settled, end), 0);
        }
    }
}

TEST(FrameClockTest, JitteredFramesNeitherMissNorDoubleATick) {
    // Frames up to 3 ms off their time (a fifth of a 60 Hz frame): one tick
    // a frame, after a start from standing still and after each restart
    // between two frames (F11 stops and starts the display, and with it the
    // timer, inside a key's handler).
    TJitter jitter(3.0);
    TScriptedFrames page;
    page.Run(60, 100.0, 1.0, &jitter);
    page.Timer.SetEnabled(true);
    for (int restart = 0; restart < 20; ++restart) {
        SCOPED_TRACE(restart);
        const size_t from = page.TicksOfFrame.size();
        page.Run(60, 1100.0 + restart * 1000.0, 1.0, &jitter);
        const size_t end = page.TicksOfFrame.size();
        EXPECT_EQ(page.FramesWithout(from, end), 0);
        EXPECT_EQ(page.FramesWithSeveral(from, end), 0);
        page.Timer.SetEnabled(false);
        page.Timer.SetEnabled(true);
    }
}

TEST(FrameClockTest, JitteredFastFramesKeepAHundredTicksASecond) {
    for (const double hz : {120.0, 144.0}) {
        SCOPED_TRACE(hz);
        TJitter jitter(1.0);
        TScriptedFrames page;
        page.Timer.SetEnabled(true);
        page.Run(hz, 50.0, 11.0, &jitter);
        const size_t end = page.TicksOfFrame.size();
        EXPECT_NEAR(page.TicksBetween(size_t(hz), end), 1000, 1);
        EXPECT_EQ(page.FramesWithSeveral(0, end), 0);
    }
}

TEST(FrameClockTest, DroppedFramesAndStallsBringNoBurst) {
    TScriptedFrames page;
    page.Timer.SetEnabled(true);
    page.Run(60, 0.0, 2.0);
    // One frame in thirty does not come, then the tab is hidden for five
    // seconds: never two ticks in a frame, and one in every frame.
    const double period = 1000.0 / 60;
    double t = 2000.0;
    const size_t from = page.TicksOfFrame.size();
    for (int i = 0; i < 120; ++i) {
        t += (i % 30 == 7) ? 2 * period : period;
        page.Frame(t);
    }
    page.Run(60, t + 5000.0, 2.0);
    const size_t end = page.TicksOfFrame.size();
    EXPECT_EQ(page.FramesWithSeveral(0, end), 0);
    EXPECT_EQ(page.FramesWithout(from, end), 0);
    // Neither the gaps nor the stall moved the measured rate.
    EXPECT_NEAR(page.Clock->RefreshRate(), 60, 0.1);
}

TEST(FrameClockTest, FramesAreAskedForOnlyWhileTheTimerWaits) {
    TScriptedFrames page;
    EXPECT_FALSE(page.Asking);
    page.Timer.SetEnabled(true);
    EXPECT_TRUE(page.Asking);
    page.Run(60, 0.0, 1.0);
    // Once while it runs, not again at every tick.
    EXPECT_EQ(page.Asks, std::vector<bool>{true});
    page.Timer.SetEnabled(false);
    EXPECT_FALSE(page.Asking);
    page.Run(60, 1000.0, 1.0);
    EXPECT_EQ(page.TicksBetween(60, 120), 0);
    page.Timer.SetEnabled(true);
    EXPECT_EQ(page.Asks, (std::vector<bool>{true, false, true}));
    // After standing still the first tick comes at the next frame.
    page.Frame(2000.0);
    EXPECT_EQ(page.TicksOfFrame.back(), 1);
}

TEST(FrameClockTest, TimerDisabledInsideATickStopsTheFrames) {
    TScriptedFrames page;
    int ticks = 0;
    page.Timer.OnTimer = [&](int) {
        if (++ticks == 3) page.Timer.SetEnabled(false);
    };
    page.Timer.SetEnabled(true);
    page.Run(60, 0.0, 1.0);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(page.Asking);
    EXPECT_EQ(page.Asks, (std::vector<bool>{true, false}));
}

TEST(FrameClockTest, HeldTicksResumeAtTheNextFrame) {
    // While the page is not in front the timer holds its ticks and looks
    // again now and then; Recheck resumes at the next frame.
    TScriptedFrames page;
    bool canTick = true;
    page.Timer.CanTick = [&] { return canTick; };
    page.Timer.SetEnabled(true);
    page.Run(60, 0.0, 1.0);
    canTick = false;
    const size_t held = page.TicksOfFrame.size();
    page.Run(60, 1000.0, 2.0);
    EXPECT_EQ(page.TicksBetween(held, page.TicksOfFrame.size()), 0);
    canTick = true;
    page.Timer.Recheck();
    page.Frame(3000.0);
    EXPECT_EQ(page.TicksOfFrame.back(), 1);
}

TEST(FrameClockTest, TimeStepsWithTheFramesAndNeverGoesBack) {
    TAnimationFrameClock clock(nullptr);
    EXPECT_EQ(clock.NowNs(), 0);
    clock.WakeAt(5'000'000);
    clock.Frame(16'000'000);
    EXPECT_EQ(clock.NowNs(), 16'000'000);
    clock.Frame(15'000'000);
    EXPECT_EQ(clock.NowNs(), 16'000'000);
}

TEST(FrameClockTest, RingsOnceAtTheFrameNearestTheWakeTime) {
    // 60 Hz measured first: half a frame early counts, more does not.
    TAnimationFrameClock clock(nullptr);
    int rang = 0;
    clock.Rang = [&] { ++rang; };
    clock.WakeAt(int64_t(1e12));
    for (int i = 0; i < 10; ++i) clock.Frame(int64_t(i * 1e9 / 60));
    ASSERT_EQ(rang, 0);
    const int64_t period = int64_t(1e9 / 60);
    EXPECT_NEAR(double(clock.EarlinessNs()), period / 2.0, 1.0);
    const int64_t next = int64_t(10 * 1e9 / 60);
    clock.WakeAt(next + period / 2 + 1'000'000);  // nearer the frame after
    clock.Frame(next);
    EXPECT_EQ(rang, 0);
    clock.WakeAt(next + period + period / 2 - 1'000'000);  // nearer this one
    clock.Frame(next + period);
    EXPECT_EQ(rang, 1);
    EXPECT_FALSE(clock.Waiting());
    clock.Frame(next + 2 * period);
    EXPECT_EQ(rang, 1);
}

}  // namespace
}  // namespace plumora
