// Where the 632 x 431 frame is painted, in device pixels.
#include "frame_layout.h"

#include <gtest/gtest.h>

namespace plumora {
namespace {

// In a window the frame grows by the screen's ratio, whole or not, from the top left corner. In
// full screen it takes the largest whole factor that fits both ways, never less than 1.
TEST(FrameLayout, WholeFactorsTopLeftInAWindowCentredInFullScreen) {
    const QSize frame(632, 431);
    struct Case {
        const char* name;
        QSize area;
        bool fit;
        double ratio;
        QRect expected;
    };
    // At ratio 1.5 the height is 431 * 1.5 = 646.5, rounded to 647. In 1920 x 1056 the width
    // allows 3.03 times and the height 2.45, so the factor is 2 and the margins are (1920 - 1264)
    // / 2 = 328 and (1056 - 862) / 2 = 97. An area of 600 x 400 would give negative margins, which
    // become 0.
    const Case cases[] = {
        {"window, normal screen", {632, 434}, false, 1.0, {0, 0, 632, 431}},
        {"window made larger: still unscaled", {638, 458}, false, 1.0, {0, 0, 632, 431}},
        {"window, high-density screen", {1264, 868}, false, 2.0, {0, 0, 1264, 862}},
        {"window, ratio 1.5 fills the game area", {948, 651}, false, 1.5, {0, 0, 948, 647}},
        {"window, ratio 1.25 fills the game area", {790, 543}, false, 1.25, {0, 0, 790, 539}},
        {"window, ratio 3", {1896, 1302}, false, 3.0, {0, 0, 1896, 1293}},
        {"full screen 800 x 581: once, centred", {800, 581}, true, 1.0, {84, 75, 632, 431}},
        {"full screen 1920 x 1056: twice", {1920, 1056}, true, 1.0, {328, 97, 1264, 862}},
        {"full screen 3840 x 2136: four times", {3840, 2136}, true, 2.0, {656, 206, 2528, 1724}},
        {"full screen limited by the height", {2560, 1300}, true, 1.0, {332, 3, 1896, 1293}},
        {"full screen too small: once, from the corner", {600, 400}, true, 1.0, {0, 0, 632, 431}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FrameRect(c.area, frame, c.fit, c.ratio), c.expected);
    }
}

TEST(FrameLayout, WholeFactorIsTheLargestNoBiggerThanTheTarget) {
    const QSize frame(632, 431);
    struct Case {
        const char* name;
        QRect target;
        int expected;
    };
    // The smaller quotient counts, rounded down: 1263 / 632 falls just short of 2 and gives 1,
    // although the height fits twice. An empty target still gives 1, not 0.
    const Case cases[] = {
        {"same size", {0, 0, 632, 431}, 1},
        {"ratio 1.5: pixel by pixel once, then smoothly", {0, 0, 948, 647}, 1},
        {"twice, centred", {328, 97, 1264, 862}, 2},
        {"ratio 2.5: twice, then smoothly", {0, 0, 1580, 1078}, 2},
        {"one pixel short of twice", {0, 0, 1263, 862}, 1},
        {"smaller than the frame", {0, 0, 600, 400}, 1},
        {"empty", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WholeFactor(frame, c.target), c.expected);
    }
}

// A default QSize is invalid, and even with fitting on it must give a null rectangle.
TEST(FrameLayout, NothingBeforeTheFirstFrame) { EXPECT_TRUE(FrameRect({632, 434}, {}, true, 1.0).isNull()); }

}  // namespace
}  // namespace plumora
