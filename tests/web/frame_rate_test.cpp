// The measured rate of the page's animation frames.
#include "frame_rate.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace plumora {
namespace {

constexpr int64_t kMs = 1'000'000;

TEST(FrameRateTest, UnknownUntilAFewGapsWereSeen) {
    TFrameRate rate;
    EXPECT_EQ(rate.Hz(), 0.0);
    for (size_t i = 0; i < TFrameRate::MinGaps; ++i) {
        EXPECT_EQ(rate.PeriodNs(), 0);
        rate.Frame(int64_t(i) * 10 * kMs, true);
    }
    EXPECT_EQ(rate.PeriodNs(), 0);  // MinGaps frames are one gap short
    rate.Frame(int64_t(TFrameRate::MinGaps) * 10 * kMs, true);
    EXPECT_DOUBLE_EQ(rate.Hz(), 100.0);
}

TEST(FrameRateTest, DroppedFramesStallsAndBreaksDoNotCount) {
    TFrameRate rate;
    int64_t t = 0;
    auto frames = [&](int n, int64_t gap, bool follows = true) {
        for (int i = 0; i < n; ++i) rate.Frame(t += gap, follows);
    };
    frames(20, 16 * kMs);
    // Every third frame dropped for a while: fewer than half the gaps.
    for (int i = 0; i < 4; ++i) {
        frames(1, 32 * kMs);
        frames(2, 16 * kMs);
    }
    EXPECT_EQ(rate.PeriodNs(), 16 * kMs);
    frames(1, TFrameRate::StallNs);  // a hidden tab
    frames(1, 500 * kMs, false);     // frames asked for again after a pause
    frames(1, 5 * kMs, false);
    EXPECT_EQ(rate.PeriodNs(), 16 * kMs);
}

TEST(FrameRateTest, TheJitterOfSingleFramesAveragesOut) {
    // Frames of a 60 Hz screen, each up to 3 ms off its time (by a fixed
    // pattern): the period comes out within a hundredth of a millisecond,
    // the two ends' offsets spread over the gaps kept.
    TFrameRate rate;
    const int offsets[] = {3, -2, 0, 1, -3, 2, -1, 3, -3, 0, 2};
    for (int i = 0; i <= int(TFrameRate::MaxGaps); ++i)
        rate.Frame(i * 1'000'000'000LL / 60 + offsets[i % 11] * kMs, true);
    EXPECT_NEAR(double(rate.PeriodNs()), 1e9 / 60, 10000.0);
}

TEST(FrameRateTest, FollowsANewRate) {
    TFrameRate rate;
    int64_t t = 0;
    for (int i = 0; i < 40; ++i) rate.Frame(t += 16 * kMs, true);
    for (int i = 0; i < int(TFrameRate::MaxGaps); ++i) rate.Frame(t += 7 * kMs, true);
    EXPECT_EQ(rate.PeriodNs(), 7 * kMs);
}

}  // namespace
}  // namespace plumora
