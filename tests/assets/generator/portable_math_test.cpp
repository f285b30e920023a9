/*
 * Holds the generator's own math functions against the C library, measuring the difference in
 * representable doubles rather than by a fixed tolerance. Sweeps over whole ranges catch wrong
 * coefficients, a dense walk along the multiples of pi/4 catches faults in the argument reduction,
 * and a table pins the values that must come out exact. The first two rely on UlpsApart, while the
 * table compares with plain equality.
 */
#include "portable_math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

namespace plumora::assetgen {
namespace {

// How many doubles lie between a and b (0 when equal, +0 and -0 alike).
uint64_t UlpsApart(double a, double b) {
    // Two NaNs count as equal. A NaN on one side only gives the largest distance, so it fails
    // whatever limit the caller sets.
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : UINT64_MAX;
    // Maps doubles to integers that keep their order, so neighbours differ by one. Both zeros map
    // to 0, and the smallest negative subnormal wraps to 2^64 - 1, one step below.
    auto ordered = [](double v) {
        uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        // Negative doubles count down from zero, positive ones up.
        return bits >> 63 ? uint64_t(0) - (bits & ~(uint64_t(1) << 63)) : bits;
    };
    const uint64_t p = ordered(a), q = ordered(b);
    // Unsigned subtraction wraps, so one difference is the distance and the other its complement.
    // With p = 2 and q = 2^64 - 1 (one step below zero) they are 3 and 2^64 - 3, and the smaller
    // is right.
    return std::min(p - q, q - p);
}

// One sweep: both functions are sampled from From to To, and no sample may lie more than MostUlps
// apart.
struct Accuracy {
    const char* Name;
    std::function<double(double)> Ours;
    std::function<double(double)> Library;
    double From, To;
    uint64_t MostUlps;
};

// Each function over the arguments the pictures and sounds give it, against
// the C library (itself within about half a unit of the exact value): a
// wrong coefficient or quadrant is off by millions of units.
TEST(PortableMath, StaysWithinAFewUnitsInTheLastPlaceOfTheCLibrary) {
    // Functions of two arguments have one pinned by a lambda, so that every row fits the same
    // one-argument signature.
    const Accuracy cases[] = {
        {"sine of a small angle", math::Sin, [](double x) { return std::sin(x); }, -7, 7, 1},
        {"sine of a sound's phase", math::Sin, [](double x) { return std::sin(x); }, -6000, 6000, 1},
        {"cosine of a small angle", math::Cos, [](double x) { return std::cos(x); }, -7, 7, 1},
        {"cosine of a sound's phase", math::Cos, [](double x) { return std::cos(x); }, -6000, 6000, 1},
        {"exponential", math::Exp, [](double x) { return std::exp(x); }, -60, 60, 2},
        {"exponential near its ends", math::Exp, [](double x) { return std::exp(x); }, -744, 709, 2},
        {"logarithm", math::Log, [](double x) { return std::log(x); }, 1e-6, 1e6, 2},
        {"power 0.7", [](double x) { return math::Pow(x, 0.7); }, [](double x) { return std::pow(x, 0.7); }, 0, 1,
         8},
        {"hyperbolic tangent", math::Tanh, [](double x) { return std::tanh(x); }, -4, 4, 4},
        {"hyperbolic tangent near 0", math::Tanh, [](double x) { return std::tanh(x); }, -0.01, 0.01, 4},
        {"angle right of the y axis", [](double y) { return math::Atan2(y, 0.7); },
         [](double y) { return std::atan2(y, 0.7); }, -50, 50, 2},
        {"angle above the x axis", [](double x) { return math::Atan2(0.3, x); },
         [](double x) { return std::atan2(0.3, x); }, -50, 50, 2},
        {"angle below the x axis", [](double x) { return math::Atan2(-0.3, x); },
         [](double x) { return std::atan2(-0.3, x); }, -50, 50, 2},
        {"distance", [](double x) { return math::Hypot(x, 3.7); }, [](double x) { return std::hypot(x, 3.7); }, -640,
         640, 2},
    };
    constexpr int kSteps = 20011;  // a prime, so the points fall at all kinds of offsets
    for (const Accuracy& c : cases) {
        SCOPED_TRACE(c.Name);
        uint64_t worst = 0;
        double worstAt = c.From;
        for (int i = 0; i <= kSteps; ++i) {
            // i runs up to kSteps inclusive, so the sweep covers both ends of the range. From -7
            // to 7 the step is about 0.0007.
            const double x = c.From + (c.To - c.From) * i / kSteps;
            const uint64_t apart = UlpsApart(c.Ours(x), c.Library(x));
            // Only the worst argument is kept, so a bad function gives one message with its worst
            // case instead of thousands.
            if (apart > worst) worst = apart, worstAt = x;
        }
        EXPECT_LE(worst, c.MostUlps) << "at " << worstAt << ": " << c.Ours(worstAt) << " instead of "
                                     << c.Library(worstAt);
    }
}

// Where the argument reduction and the quadrants meet: every multiple of
// pi/4 up to a few hundred turns, and just either side of it.
TEST(PortableMath, SineAndCosineAreRightAtTheQuadrantSeams) {
    // This is pi/4 as a double. At k = 2000 the angle is about 1571, which is 250 turns. Next to a
    // multiple of pi the sine is nearly zero and its units are tiny, so a small loss in the
    // reduction already shows.
    const double quarter = std::atan(1.0);
    for (int k = -2000; k <= 2000; ++k)
        for (double nudge : {-1e-9, 0.0, 1e-9}) {
            const double x = k * quarter + nudge;
            ASSERT_LE(UlpsApart(math::Sin(x), std::sin(x)), 1u) << "sin " << x;
            ASSERT_LE(UlpsApart(math::Cos(x), std::cos(x)), 1u) << "cos " << x;
        }
}

TEST(PortableMath, ExactValuesAndTheEdges) {
    const double pi = 3.14159265358979323846, inf = std::numeric_limits<double>::infinity();
    struct Exact {
        const char* Name;
        double Got, Expected;
    };
    // Beyond about 709.8 the exponential overflows a double, and below about -745 it rounds to
    // zero, so 800 and -800 lie past both ends. At 30 the tangent differs from 1 by about 2e-26,
    // far less than a double can show. For a point on the negative x axis the sign of a zero y
    // picks pi or -pi.
    const Exact cases[] = {
        {"sin 0", math::Sin(0.0), 0.0},
        {"cos 0", math::Cos(0.0), 1.0},
        {"exp 0", math::Exp(0.0), 1.0},
        {"exp far below", math::Exp(-800.0), 0.0},
        {"exp far above", math::Exp(800.0), inf},
        {"log 1", math::Log(1.0), 0.0},
        {"log 0", math::Log(0.0), -inf},
        {"log of a subnormal", math::Log(4.9406564584124654e-324), std::log(4.9406564584124654e-324)},
        {"0 to the 0.7", math::Pow(0.0, 0.7), 0.0},
        {"1 to the 0.7", math::Pow(1.0, 0.7), 1.0},
        {"to the 0", math::Pow(0.3, 0.0), 1.0},
        {"tanh far out", math::Tanh(30.0), 1.0},
        {"tanh far out, negative", math::Tanh(-30.0), -1.0},
        {"angle of the origin", math::Atan2(0.0, 0.0), 0.0},
        {"angle along +x", math::Atan2(0.0, 1.0), 0.0},
        {"angle along -x", math::Atan2(0.0, -1.0), pi},
        {"angle along -x from below", math::Atan2(-0.0, -1.0), -pi},
        {"angle along +y", math::Atan2(1.0, 0.0), pi / 2},
        {"angle along -y", math::Atan2(-1.0, 0.0), -pi / 2},
        {"angle of the diagonal", math::Atan2(2.0, 2.0), pi / 4},
        {"angle of the back diagonal", math::Atan2(-2.0, -2.0), -3 * pi / 4},
        {"3-4-5", math::Hypot(3.0, 4.0), 5.0},
    };
    // Equality treats +0 and -0 as the same, so the sign of a zero result is not checked here.
    for (const Exact& c : cases) EXPECT_EQ(c.Got, c.Expected) << c.Name;
    // NaN equals nothing, not even itself, so these cases cannot stand in the table.
    EXPECT_TRUE(std::isnan(math::Sin(inf)));
    EXPECT_TRUE(std::isnan(math::Log(-1.0)));
    EXPECT_TRUE(std::isnan(math::Atan2(std::nan(""), 1.0)));
}

}  // namespace
}  // namespace plumora::assetgen
