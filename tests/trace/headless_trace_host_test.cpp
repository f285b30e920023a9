// The trace tool on the windowless host: the `frame` line and the host's
// set-up, in every build.
#include "headless_trace_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine.h"
#include "sha256.h"
#include "display.h"
#include "trace_session.h"

namespace plumora::trace {
namespace {

// SHA-256 of the back surface's pixels, read one by one, as 0x00RRGGBB
// least significant byte first.
std::string SurfaceHash(const TDirectDrawSurface& surface) {
    std::vector<uint8_t> bytes;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x) {
            const uint32_t p = surface.Pixel32(x, y) & 0x00FFFFFF;
            bytes.insert(bytes.end(), {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16), 0});
        }
    TSha256 sha;
    sha.Update(bytes.data(), bytes.size());
    return HexOf(sha.Finish());
}

std::string FrameLineOf(long long ticks, const std::string& hash) {
    return "{\"frame\": " + std::to_string(ticks) + ", \"sha256\": \"" + hash + "\"}";
}

class HeadlessTraceHostTest : public ::testing::Test {
protected:
    std::vector<std::string> Run(const std::string& command) { return Host_.Session().Execute(command); }
    std::string Frame() { return Run("frame").at(0); }
    // What the frame line must say now: the back surface holds the last
    // presented picture between ticks.
    std::string ExpectedFrame() {
        return FrameLineOf(Host_.Session().TicksRun(), SurfaceHash(*Host_.DXDraw1().Surface()));
    }

    THeadlessTraceHost Host_;
};

TEST_F(HeadlessTraceHostTest, BeforeTheFirstFrameTheSurfaceIsBlack) {
    const std::vector<uint8_t> black(632 * 431 * 4, 0);
    TSha256 sha;
    sha.Update(black.data(), black.size());
    EXPECT_EQ(Frame(), FrameLineOf(0, HexOf(sha.Finish())));
}

// The session keeps only what changed from frame to frame; after every kind
// of frame (a bird flying, a stage change, a worm eaten, a new game, a
// dropping falling) its copy must be the whole picture.
TEST_F(HeadlessTraceHostTest, FrameIsThePresentedPictureAfterEveryKindOfFrame) {
    const std::vector<std::vector<std::string>> steps = {
        {"tick"},
        {"ticks 7 RD"},
        {"set Bird.X 549", "set Bird.Y 10", "tick R"},
        {"ticks 3"},
        {"set Bird.X 1", "tick L"},
        {"set Worm1.X 200", "set Worm1.Y 340", "set Tiger1.X -100", "set Tiger2.X -200", "set Bird.X 171",
         "set Bird.Y 312", "tick"},
        {"ticks 12 F"},
        {"new"},
        {"tick U"},
    };
    std::string previous = Frame();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.back());
        for (const std::string& command : step) Run(command);
        const std::string frame = Frame();
        EXPECT_EQ(frame, ExpectedFrame());
        EXPECT_NE(frame, previous);
        previous = frame;
    }
}

TEST_F(HeadlessTraceHostTest, FrameChangesOnlyWithAPresentedFrame) {
    Run("ticks 3");
    const std::string before = Frame();
    Run("set Bird.X 300");
    Run("set Stage 3");
    EXPECT_EQ(Frame(), before) << "nothing was presented in between";
    Run("tick");
    EXPECT_NE(Frame(), before);
}

TEST_F(HeadlessTraceHostTest, FrameTakesNoArgument) {
    EXPECT_EQ(Run("frame now"), (std::vector<std::string>{"{\"error\": \"frame takes no argument: frame now\"}"}));
}

// The counter is drawn at the window's width less 40: the host's width is
// the offscreen window's 632, so the count's digits start at x = 592, 10
// down. Two games alike but for the count differ only there.
TEST(HeadlessTraceHostCounterTest, CountIsDrawnAtTheWidthLess40) {
    std::vector<uint32_t> pictures[2];
    for (int eaten : {7, 8}) {
        THeadlessTraceHost host;
        host.Session().Execute("set WormsEaten " + std::to_string(eaten));
        host.Session().Execute("tick");
        const TDirectDrawSurface& s = *host.DXDraw1().Surface();
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x) pictures[eaten - 7].push_back(s.Pixel32(x, y));
    }
    TRect changed{632, 431, 0, 0};
    for (int y = 0; y < 431; ++y)
        for (int x = 0; x < 632; ++x)
            if (pictures[0][size_t(y) * 632 + size_t(x)] != pictures[1][size_t(y) * 632 + size_t(x)])
                changed = {std::min(changed.Left, x), std::min(changed.Top, y), std::max(changed.Right, x + 1),
                           std::max(changed.Bottom, y + 1)};
    ASSERT_LT(changed.Left, changed.Right) << "the count drew nothing";
    EXPECT_GE(changed.Left, 592);
    EXPECT_LT(changed.Left, 600);
    EXPECT_GE(changed.Top, 10);
    EXPECT_LE(changed.Bottom, 10 + 35);
}

TEST(HeadlessTraceHostLifeTest, EachHostStartsFromAFreshGame) {
    std::vector<std::string> first, second;
    for (std::vector<std::string>* lines : {&first, &second}) {
        THeadlessTraceHost host;
        for (const char* command : {"ticks 20 RF", "state", "frame"})
            for (const std::string& line : host.Session().Execute(command)) lines->push_back(line);
        host.Session().Execute("set WormsEaten 5");  // left behind by the first
    }
    EXPECT_EQ(first, second);
    EXPECT_EQ(Form1, nullptr);
}

}  // namespace
}  // namespace plumora::trace
