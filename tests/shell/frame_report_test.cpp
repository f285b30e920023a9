// The measuring hook behind PLUMORA_REPORT_FRAMES: what it counts and the
// line it writes.
#include "frame_report.h"

#include <gtest/gtest.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <regex>
#include <string>
#include <thread>

#include <time.h>

#include "scoped_env.h"

namespace plumora {
namespace {

double Field(const std::string& line, const std::string& name) {
    const std::regex pattern(" " + name + "=([0-9.]+)");
    std::smatch match;
    if (!std::regex_search(line, match, pattern)) return -1;
    // from_chars reads '.' whatever the C locale (std::stod would stop at
    // it under a German one).
    const std::string text = match[1].str();
    double value = -1;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Clocks of the test's own: they move only when the test says.
struct TStoppedClocks {
    int64_t WallNs = 1'000'000'000;
    int64_t CpuNs = 0;
    TFrameReport::TClocks Clocks() {
        return {[this] { return WallNs; }, [this] { return CpuNs; }};
    }
};

constexpr int64_t Ms = 1'000'000;

TEST(FrameReport, OnlyFramesWhileTheTimerRunsCountAndPausesAreLeftOut) {
    TStoppedClocks clocks;
    TFrameReport report(true, clocks.Clocks());
    report.FramePresented();  // timer off: not counted
    // Each stretch is timed from its first frame to the timer's stop: 50 and
    // 60 ms. Its intervals: four of 10 ms, then three of 10 and one of 20.
    const int64_t gapsMs[2][5] = {{10, 10, 10, 10, 10}, {10, 10, 10, 20, 10}};
    for (const auto& gaps : gapsMs) {
        report.TimerEnabled(true);
        clocks.WallNs += 20 * Ms;  // held back at first: no frame yet, no time counted
        for (const int64_t gap : gaps) {
            report.FramePresented();
            clocks.WallNs += gap * Ms;
        }
        report.TimerEnabled(false);
        clocks.WallNs += 150 * Ms;  // a pause: neither frames nor seconds
        report.FramePresented();
    }
    // Mean 90 / 8 ms, deviation the square root of 12.5, and the 99th
    // percentile in the bucket of 20.0 to 20.1 ms.
    EXPECT_EQ(report.Line(),
              "plumora: frames presented=10 seconds=0.110 rate=90.91 interval_mean_ms=11.250 "
              "interval_sd_ms=3.536 interval_p99_ms=20.1 ticks=0 tick_mean_us=0.00 tick_cpu_us=0.00");

    // A stretch still running counts up to now.
    report.TimerEnabled(true);
    report.FramePresented();
    clocks.WallNs += 40 * Ms;
    EXPECT_EQ(Field(report.Line(), "seconds"), 0.15) << report.Line();
}

TEST(FrameReport, TicksAreTimedInWallAndThreadTime) {
    TStoppedClocks clocks;
    TFrameReport report(true, clocks.Clocks());
    {
        const TFrameReport::TTickTiming tick(report);
        clocks.WallNs += 6 * Ms;  // waiting: next to no CPU
        clocks.CpuNs += Ms / 10;
    }
    clocks.WallNs += 100 * Ms;  // between ticks: not counted
    clocks.CpuNs += 30 * Ms;
    {
        const TFrameReport::TTickTiming tick(report);
        clocks.WallNs += 4 * Ms;  // working
        clocks.CpuNs += 4 * Ms;
    }
    const std::string line = report.Line();
    EXPECT_EQ(Field(line, "ticks"), 2) << line;
    EXPECT_EQ(Field(line, "tick_mean_us"), 5000) << line;
    EXPECT_EQ(Field(line, "tick_cpu_us"), 2050) << line;

    TFrameReport off(false, clocks.Clocks());
    {
        const TFrameReport::TTickTiming tick(off);
        clocks.WallNs += 4 * Ms;
    }
    EXPECT_EQ(Field(off.Line(), "ticks"), 0) << off.Line();
    EXPECT_EQ(Field(off.Line(), "tick_mean_us"), 0) << off.Line();
}

// Spins until the calling thread has used the given CPU time.
void Spin(std::chrono::nanoseconds cpu) {
    const auto threadCpu = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
    };
    const auto end = threadCpu() + cpu;
    while (threadCpu() < end) {
    }
}

// The report's own clocks: the wall clock, and the CPU time of the ticking
// thread alone. The tick waits 20 ms while another thread of the process
// works 10 ms of CPU time: at least 20 ms of wall time, next to none of the
// tick's thread (the process's CPU time would count the other thread's).
// A busy machine only stretches the wall time.
TEST(FrameReport, TheSystemClocksAreTheWallClockAndTheTickingThreadsCpuTime) {
    TFrameReport report(true);
    {
        const TFrameReport::TTickTiming tick(report);
        std::thread other([] { Spin(std::chrono::milliseconds(10)); });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        other.join();
    }
    const std::string line = report.Line();
    EXPECT_GE(Field(line, "tick_mean_us"), 20000) << line;
    EXPECT_LT(Field(line, "tick_cpu_us"), 5000) << line;
}

TEST(FrameReport, TheEnvironmentSwitchesItOn) {
    struct Case {
        const char* value;  // nullptr: unset
        bool on;
    };
    const Case cases[] = {{nullptr, false}, {"0", false}, {"yes", false}, {"1", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "unset");
        test::TScopedEnv env("PLUMORA_REPORT_FRAMES", c.value ? c.value : "");
        if (!c.value) unsetenv("PLUMORA_REPORT_FRAMES");
        EXPECT_EQ(TFrameReport().On(), c.on);
    }
}

}  // namespace
}  // namespace plumora
