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

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(FrameReport, OnlyFramesWhileTheTimerRunsCountAndPausesAreLeftOut) {
    TFrameReport report(true);
    report.FramePresented();  // timer off: not counted
    // Each stretch timed from its first frame to the timer's stop, as the
    // report does; a busy machine may stretch the sleeps, so the figures
    // are checked against these clocks rather than against fixed numbers.
    double running = 0;
    for (int stretch = 0; stretch < 2; ++stretch) {
        report.TimerEnabled(true);
        Sleep(20);  // held back at first: no frame yet, no time counted
        const auto first = std::chrono::steady_clock::now();
        for (int i = 0; i < 5; ++i) {
            report.FramePresented();
            Sleep(10);
        }
        report.TimerEnabled(false);
        running += SecondsSince(first);
        Sleep(150);  // a pause: neither frames nor seconds
        report.FramePresented();
    }
    const std::string line = report.Line();
    EXPECT_EQ(line.rfind("plumora: frames presented=10 seconds=", 0), 0u) << line;
    EXPECT_LE(Field(line, "seconds"), running + 0.002) << "the pauses or the held starts were counted: " << line;
    EXPECT_GE(Field(line, "seconds"), running - 0.01) << line;
    EXPECT_GE(Field(line, "seconds"), 0.09) << line;
    // 8 intervals of at least 10 ms; the ones across the pauses are none.
    EXPECT_GE(Field(line, "interval_mean_ms"), 10.0) << line;
    EXPECT_LT(Field(line, "interval_mean_ms"), 1000 * running / 8) << line;
    EXPECT_GE(Field(line, "interval_p99_ms"), Field(line, "interval_mean_ms")) << line;
    EXPECT_TRUE(std::regex_match(line, std::regex("plumora: frames presented=[0-9]+ seconds=[0-9]+\\.[0-9]{3} "
                                                  "rate=[0-9]+\\.[0-9]{2} interval_mean_ms=[0-9]+\\.[0-9]{3} "
                                                  "interval_sd_ms=[0-9]+\\.[0-9]{3} interval_p99_ms=[0-9]+\\.[0-9] "
                                                  "ticks=[0-9]+ tick_mean_us=[0-9]+\\.[0-9]{2} tick_cpu_us=[0-9]+\\.[0-9]{2}")))
        << line;
}

// Spins until this thread has used the given CPU time.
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

TEST(FrameReport, TicksAreTimedInWallAndThreadTime) {
    TFrameReport report(true);
    {
        const TFrameReport::TTickTiming tick(report);
        Sleep(6);  // wall time, next to no CPU
    }
    {
        const TFrameReport::TTickTiming tick(report);
        Spin(std::chrono::milliseconds(4));
    }
    const std::string line = report.Line();
    EXPECT_EQ(Field(line, "ticks"), 2) << line;
    // A busy machine only lengthens the wall time; the sleep uses almost no
    // CPU, so the mean CPU time stays near half the spin.
    EXPECT_GE(Field(line, "tick_mean_us"), 5000) << line;
    EXPECT_GE(Field(line, "tick_cpu_us"), 2000) << line;
    EXPECT_LT(Field(line, "tick_cpu_us"), 3000) << line;

    TFrameReport off(false);
    { const TFrameReport::TTickTiming tick(off); }
    EXPECT_EQ(Field(off.Line(), "ticks"), 0) << off.Line();
    EXPECT_EQ(Field(off.Line(), "tick_mean_us"), 0) << off.Line();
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
