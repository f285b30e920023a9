// The windowless trace host (the browser build's) prints what the desktop's
// main window prints, line for line, over the scripted runs that the browser
// build's trace is held against; both run here, one after the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "headless_trace_host.h"
#include "main_window.h"
#include "trace_session.h"
#include "trace_window.h"

namespace plumora::trace {
namespace {

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

template <typename THost>
std::vector<std::string> RunScript(const std::vector<std::string>& script) {
    THost host;
    std::vector<std::string> out;
    for (const std::string& command : script)
        host.Session().Execute(command, [&out](const std::string& line) { out.push_back(line); });
    return out;
}

std::vector<std::filesystem::path> Scripts() {
    std::vector<std::filesystem::path> scripts;
    for (const auto& entry : std::filesystem::directory_iterator(PLUMORA_TRACE_SCRIPTS))
        if (entry.path().extension() == ".txt") scripts.push_back(entry.path());
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

TEST(TraceHostsAgreeTest, WindowAndHeadlessHostPrintTheSameLines) {
    const auto scripts = Scripts();
    ASSERT_FALSE(scripts.empty()) << "no scripts in " << PLUMORA_TRACE_SCRIPTS;
    for (const auto& script : scripts) {
        SCOPED_TRACE(script.filename().string());
        const std::vector<std::string> commands = Lines(script);
        const auto window = RunScript<TTraceWindow>(commands);
        const auto headless = RunScript<THeadlessTraceHost>(commands);
        ASSERT_FALSE(window.empty());
        for (size_t i = 0; i < std::max(window.size(), headless.size()); ++i) {
            ASSERT_LT(i, window.size()) << "the headless host printed more";
            ASSERT_LT(i, headless.size()) << "the headless host printed less";
            ASSERT_EQ(headless[i], window[i]) << "line " << i + 1;
        }
    }
}

// The counter is drawn at the window's width less 40: the headless host's
// width is the offscreen window's. Where the window lies and how high its
// menu bar makes it (which the fonts decide) only place the parked pointer,
// which neither trace moves; they show in nothing traced.
TEST(TraceHostsAgreeTest, HeadlessHostIsAsWideAsTheOffscreenWindow) {
    TTraceWindow window;
    const TRect bounds = window.Form().WindowBounds();
    EXPECT_EQ(bounds.Width(), THeadlessTraceHost::kBounds.Width());
    EXPECT_GT(bounds.Height(), 434) << "the client area and a menu bar";
}

}  // namespace
}  // namespace plumora::trace
