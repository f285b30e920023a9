// The soak run's numbers from the environment: what is taken, and what is
// refused with a message rather than read as something else.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "scoped_env.h"
#include "soak_settings.h"

namespace plumora::test {
namespace {

// Runs a table of texts through NumberSetting by way of the real process environment, and checks
// each for the number taken or the full refusal message. The rows share this one variable, so each
// sets or clears it before reading.
constexpr const char* kName = "PLUMORA_SOAK_SETTINGS_TEST";

TEST(SoakSettings, AWholeNumberInRangeIsTakenAndAnythingElseIsRefused) {
    struct TCase {
        const char* Why;
        const char* Text;  // null: the variable is unset
        std::optional<unsigned long long> Taken;  // none: refused
    };
    // "1e6", "12abc", "5 " and "2.5" parse to an in-range number and are refused only because
    // parsing stops before the end; "-5", "+5" and " 5" fail at the first character.
    const TCase cases[] = {
        {"unset: the default", nullptr, 20000},
        {"empty: the default", "", 20000},
        {"a number", "1000000", 1000000},
        {"the lowest", "1", 1},
        {"the highest", "10000000", 10000000},
        {"leading zeros", "007", 7},
        {"below the range", "0", std::nullopt},
        {"above the range", "10000001", std::nullopt},
        {"too large for any number type", "184467440737095516160", std::nullopt},
        {"a power of ten written as such", "1e6", std::nullopt},
        {"a word", "abc", std::nullopt},
        {"digits and then letters", "12abc", std::nullopt},
        {"negative", "-5", std::nullopt},
        {"with a plus sign", "+5", std::nullopt},
        {"a leading space", " 5", std::nullopt},
        {"a trailing space", "5 ", std::nullopt},
        {"a fraction", "2.5", std::nullopt},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Why);
        std::optional<TScopedEnv> set;
        if (c.Text) set.emplace(kName, c.Text);
        else unsetenv(kName);
        // No row's text spells 20000, so that result can only be the fallback.
        const TNumberSetting got = NumberSetting(kName, 20000, 1, 10000000);
        if (c.Taken) {
            EXPECT_EQ(got.Error, "");
            EXPECT_EQ(got.Value, *c.Taken);
        } else {
            // Text must not be null here: a refused row needs a string to quote.
            EXPECT_EQ(got.Error, std::string(kName) + " is \"" + c.Text + "\": it takes a whole number from 1 to 10000000");
        }
    }
}

}  // namespace
}  // namespace plumora::test
