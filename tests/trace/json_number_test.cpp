// The numbers of the trace's lines: written as std::to_chars writes them,
// read as std::from_chars reads them, in every build.
#include "json_number.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <version>

#include "scoped_locale.h"

namespace plumora::trace {
namespace {

// Comparing bits tells -0.0 from 0.0, which == holds equal.
uint64_t BitsOf(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// Any pattern is accepted, so random bits can also give a NaN or an infinity; callers drop those
// with std::isfinite.
double FromBits(uint64_t bits) {
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// The shorter of the fixed and scientific texts wins, and fixed wins a tie. 1e6 is "1e+06", 5
// characters against 7; 1.5e6 takes 7 either way and stays "1500000". Below one, 1e-4 takes 5
// characters against 6 for "0.0001", while 1.23e-4 takes 8 both ways and stays fixed.
TEST(NumberTextTest, WritesTheShortestTextInTheShorterLayout) {
    struct TCase {
        const char* Why;
        double Value;
        const char* Text;
    };
    const TCase cases[] = {
        {"zero", 0.0, "0"},
        {"negative zero keeps its sign", -0.0, "-0"},
        {"whole number, no point", 10, "10"},
        {"a game position", 415, "415"},
        {"negative position", -200, "-200"},
        {"tenth", 0.1, "0.1"},
        {"sum of tenths, all 17 digits", 0.1 + 0.2, "0.30000000000000004"},
        {"fifteen digits as read", 123.456789012345, "123.456789012345"},
        {"nearest of the 17-digit texts (Grisu2's is ...82.3)", 1316436775194682.2, "1316436775194682.2"},
        {"nearest of the 17-digit texts (Grisu2's is ...6e+241)", 3.8343192976162206e+241,
         "3.8343192976162206e+241"},
        {"one digit shorter than Grisu2's", -7428.849999999999, "-7428.849999999999"},
        {"one digit shorter than Grisu2's, below 1000", 938.669579288026, "938.669579288026"},
        {"scientific when shorter", 1e6, "1e+06"},
        {"fixed on a tie", 1.5e6, "1500000"},
        {"small: scientific when shorter", 1e-4, "1e-04"},
        {"small: fixed on a tie", 1.23e-4, "0.000123"},
        {"two exponent digits", 1e-7, "1e-07"},
        {"three exponent digits", 1e300, "1e+300"},
        {"past 2^53 fixed shows the value's own digits", 123456789012345678.0, "123456789012345680"},
        {"2^60 exactly", 1152921504606846976.0, "1152921504606846976"},
        {"just below 2^53", 9007199254740991.0, "9007199254740991"},
        {"1e23 is not a double", 1e23, "1e+23"},
        {"largest", std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {"smallest normal", std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
        {"smallest subnormal", std::numeric_limits<double>::denorm_min(), "5e-324"},
        {"one digit, negative exponent", -2.5e-10, "-2.5e-10"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Why);
        EXPECT_EQ(NumberText(c.Value), c.Text);
    }
}

TEST(NumberTextTest, ReadsBackToTheSameBits) {
    // The fixed seed gives the same bit patterns on every run, so a failure can be repeated.
    std::mt19937_64 random(2024);
    for (int i = 0; i < 20000; ++i) {
        const double v = FromBits(random());
        // About one pattern in 2048 has all exponent bits set and is no finite number.
        if (!std::isfinite(v)) continue;
        const std::string text = NumberText(v);
        const auto read = ParseNumber(text);
        ASSERT_TRUE(read.has_value()) << text;
        ASSERT_EQ(BitsOf(*read), BitsOf(v)) << text;
    }
}

#if defined(__cpp_lib_to_chars)
// Where the C++ library has floating-point to_chars (the desktop's), the
// text is its text, over random bit patterns and over the values a game with
// fractional positions makes.
TEST(NumberTextTest, IsWhatToCharsWrites) {
    std::mt19937_64 random(7);
    // A failed ASSERT leaves only this lambda, not the test, so the loops below go on with the
    // next value.
    const auto check = [](double v) {
        if (!std::isfinite(v)) return;
        // The shortest text of a double takes at most 24 characters, as in
        // "-2.2250738585072014e-308", so to_chars cannot run out of room here and its error code
        // is not looked at.
        char buf[64];
        const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
        ASSERT_EQ(NumberText(v), std::string(buf, end)) << "bits " << BitsOf(v);
    };
    // Random bits spread evenly over the exponents, so most of these values are huge or tiny; the
    // next loop covers the sizes of positions.
    for (int i = 0; i < 100000; ++i) check(FromBits(random()));
    for (int i = 0; i < 50000; ++i) {
        // The remainder is made signed before the subtraction; unsigned, anything below 1000000
        // would wrap round to a huge number. The quotients run from -1000000 to 999999.
        const double v = double(int64_t(random() % 2000000) - 1000000) / double(1 + random() % 1000);
        check(v);
        // The sum is rounded again, which often needs more digits: 0.2 + 0.1 is written
        // 0.30000000000000004.
        check(v + 0.1);
    }
    // Whole numbers up to 10^18, mostly above 2^53, where not every integer is a double and the
    // conversion rounds.
    for (int i = 0; i < 20000; ++i) check(double(random() % 1000000000000000000ull));
}
#endif

// A text is read whole or refused, and so is a number out of range. Near zero the edge is half the
// smallest subnormal, about 2.47e-324: 2.4703282292062328e-324 lies just above it and rounds up to
// 5e-324, while 2e-324 would round to zero and is refused. A zero written with any exponent is
// still a plain zero.
TEST(ParseNumberTest, ReadsWhatFromCharsReads) {
    struct TCase {
        const char* Text;
        std::optional<double> Value;
    };
    const TCase cases[] = {
        {"0.1", 0.1},
        {"-0", -0.0},
        {"10", 10},
        {"1e5", 1e5},
        {"1E5", 1e5},
        {"1e+05", 1e5},
        {"-1.5e-3", -1.5e-3},
        {"1.", 1},
        {".5", 0.5},
        {"-.25", -0.25},
        {"1.e2", 100},
        {"007", 7},
        {"00.00e00", 0},
        {"123456789012345678", 123456789012345678.0},
        {"4e-320", 4e-320},                       // a subnormal
        {"2.4703282292062328e-324", 5e-324},      // rounds up to the smallest
        {"0e-400", 0},                            // zero is no underflow
        {"", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"+1", std::nullopt},                     // no plus sign
        {" 1", std::nullopt},                     // no leading space
        {"1 ", std::nullopt},                     // all of it or nothing
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"1..2", std::nullopt},
        {"0x10", std::nullopt},
        {"abc", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"1e400", std::nullopt},                  // past the largest double
        {"1.7976931348623159e308", std::nullopt},
        {"1e-400", std::nullopt},                 // comes to zero
        {"2e-324", std::nullopt},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const auto read = ParseNumber(c.Text);
        // This has to be an ASSERT: past it both sides hold a value or neither does, so the
        // expected value can be dereferenced below.
        ASSERT_EQ(read.has_value(), c.Value.has_value());
        if (read) {
            // By bits, so that "-0" must come back with its sign.
            EXPECT_EQ(BitsOf(*read), BitsOf(*c.Value));
        }
    }
}

// Under a locale with a decimal comma the point still is the point, both ways.
TEST(JsonNumberTest, IgnoresTheLocalesDecimalComma) {
    test::TScopedTurkishLocale turkish;
    // Without a comma in force the checks below would pass and prove nothing, so the test reports
    // itself skipped instead.
    if (!turkish.Active() || std::string(std::localeconv()->decimal_point) != ",")
        GTEST_SKIP() << "no locale with a decimal comma here (the browser build's C library has only the C "
                        "locale's rules under any name)";
    EXPECT_EQ(NumberText(2.5), "2.5");
    EXPECT_EQ(NumberText(-7428.849999999999), "-7428.849999999999");
    EXPECT_EQ(ParseNumber("2.5"), 2.5);
    // Refused outright, not read as 2 up to the comma.
    EXPECT_EQ(ParseNumber("2,5"), std::nullopt);
}

}  // namespace
}  // namespace plumora::trace
