// The measuring hook behind PLUMORA_REPORT_FRAMES: what it counts and the
// line it writes.
#include "shell/frame_report.h"

#include <gtest/gtest.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <regex>
#include <string>
#include <thread>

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

TEST(FrameReport, OnlyFramesWhileTheTimerRunsCountAndPausesAreLeftOut) {
    TFrameReport report(true);
    report.FramePresented();  // timer off: not counted
    report.TimerEnabled(true);
    for (int i = 0; i < 5; ++i) {
        report.FramePresented();
        Sleep(10);
    }
    report.TimerEnabled(false);
    Sleep(150);  // a pause: neither frames nor seconds
    report.FramePresented();
    report.TimerEnabled(true);
    for (int i = 0; i < 5; ++i) {
        report.FramePresented();
        Sleep(10);
    }
    const std::string line = report.Line();
    EXPECT_EQ(line.rfind("plumora: frames presented=10 seconds=", 0), 0u) << line;
    EXPECT_LT(Field(line, "seconds"), 0.14) << "the pause was counted: " << line;
    EXPECT_GT(Field(line, "seconds"), 0.09) << line;
    // 8 intervals of about 10 ms; the one across the pause is not one.
    EXPECT_LT(Field(line, "interval_mean_ms"), 20.0) << line;
    EXPECT_GE(Field(line, "interval_p99_ms"), Field(line, "interval_mean_ms")) << line;
    EXPECT_TRUE(std::regex_match(line, std::regex("plumora: frames presented=[0-9]+ seconds=[0-9]+\\.[0-9]{3} "
                                                  "rate=[0-9]+\\.[0-9]{2} interval_mean_ms=[0-9]+\\.[0-9]{3} "
                                                  "interval_sd_ms=[0-9]+\\.[0-9]{3} interval_p99_ms=[0-9]+\\.[0-9]")))
        << line;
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
