/*
 * Runs tables of inputs through the rectangle and number helpers that sprite placement and
 * collision build on. Rectangles are half-open: Right and Bottom lie just outside, so a shared
 * edge is no overlap. The wrapping helpers bring a value into a period starting at 0, and the
 * pixel conversion cuts a double down to 32 bits. The tests share no state; most of their rows sit
 * on limits such as zero periods, NaN and the ends of the integer range.
 */
#include "geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace plumora {
namespace {

TEST(RectsOverlapTest, NeedsSharedPixelsNotJustAnEdge) {
    struct Case {
        const char* name;
        TRect a, b;
        bool overlap;
    };
    const TRect box{10, 10, 20, 20};
    const Case cases[] = {
        {"same", box, box, true},
        {"right edge on left edge", box, {20, 10, 30, 20}, false},
        {"left edge on right edge", box, {0, 10, 10, 20}, false},
        {"bottom edge on top edge", box, {10, 20, 20, 30}, false},
        {"top edge on bottom edge", box, {10, 0, 20, 10}, false},
        {"one pixel column in", box, {19, 10, 29, 20}, true},
        {"one pixel corner in", box, {19, 19, 29, 29}, true},
        {"only corners touch", box, {20, 20, 30, 30}, false},
        {"inside", box, {12, 12, 14, 14}, true},
        {"apart", box, {40, 40, 50, 50}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RectsOverlap(c.a, c.b), c.overlap);
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(RectsOverlap(c.b, c.a), c.overlap);
    }
}

TEST(ClipToRectTest, CutsEachSideAndReportsWhatIsLeft) {
    TRect r{-5, 3, 50, 60};
    EXPECT_TRUE(ClipToRect(r, TRect{0, 0, 40, 41}));
    EXPECT_EQ(r, (TRect{0, 3, 40, 41}));

    TRect outside{50, 0, 60, 10};
    EXPECT_FALSE(ClipToRect(outside, TRect{0, 0, 40, 41}));
    EXPECT_EQ(outside.Left, 50);
    // Right is cut to 40 while Left stays at 50, so an empty result can be inside out. Callers
    // have to go by the return value before using the rectangle.
    EXPECT_EQ(outside.Right, 40);
}

TEST(WrapIntTest, RemainderMadeNonNegative) {
    struct Case {
        int32_t a, b, expected;
    };
    // C++ remainders take the sign of the dividend: -723 % 722 is -1, and adding the period gives
    // 721.
    const Case cases[] = {
        {700, 722, 700}, {722, 722, 0},   {723, 722, 1},       {-1, 722, 721},
        {-100, 722, 622}, {-722, 722, 0}, {-723, 722, 721},    {0, 1, 0},
        {INT32_MIN, 7, 5}, {INT32_MAX, 7, 1},
        // A period of 0 leaves the value alone instead of dividing by zero.
        {42, 0, 42}, {-42, 0, -42},
        // The one quotient that does not fit 32 bits.
        {INT32_MIN, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " wrap " << c.b);
        EXPECT_EQ(WrapInt(c.a, c.b), c.expected);
    }
}

TEST(WrapFloatTest, WrapsIntoZeroToN) {
    struct Case {
        int32_t n;
        double x, expected;
    };
    const Case cases[] = {
        {3, 3.1, 0.1}, {3, -0.1, 2.9}, {3, 2.5, 2.5}, {3, 6.0, 0.0}, {3, -3.0, 0.0},
        {3, -7.5, 1.5}, {16, 15.99, 15.99}, {6, 1e12 + 0.5, std::fmod(1e12 + 0.5, 6.0)},
        {0, 2.5, 2.5}, {0, -2.5, -2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << " wrap " << c.n);
        // The period comes first here, while WrapInt takes it second. For example, -7.5 with
        // period 3 becomes -7.5 + 9 = 1.5.
        EXPECT_NEAR(WrapFloat(c.n, c.x), c.expected, 1e-9);
    }
}

TEST(WrapFloatTest, HugeAndNonFiniteValuesStayDefined) {
    const double r = WrapFloat(3, 1e300);
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 3.0);
    EXPECT_TRUE(std::isnan(WrapFloat(3, std::numeric_limits<double>::quiet_NaN())));
}

TEST(TruncToPixelTest, TruncatesTowardZeroAndSaturates) {
    struct Case {
        double v;
        int32_t expected;
    };
    // Converting an out-of-range double or a NaN straight to an integer is undefined in C++, so
    // these inputs need fixed results. Truncation takes -0.5 to 0, where rounding down would give
    // -1.
    const Case cases[] = {
        {2.9, 2}, {-0.5, 0}, {-1.5, -1}, {631.9, 631}, {-631.9, -631}, {0.0, 0},
        {1e12, INT32_MAX}, {-1e12, INT32_MIN}, {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), INT32_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(TruncToPixel(c.v), c.expected);
    }
}

}  // namespace
}  // namespace plumora
