#pragma once

// The soak run's settings from the environment. A value the run cannot use
// as it stands is refused with a message naming the variable and what it
// takes, rather than read as something else (a number too large for its
// type saturates, "1e6" reads as 1, "abc" as nothing).

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

namespace plumora::test {

struct TNumberSetting {
    unsigned long long Value = 0;
    std::string Error;  // empty when the value is usable
};

// The whole number in the environment variable `name`: decimal digits only,
// from `low` to `high`. `fallback` when the variable is unset or empty.
inline TNumberSetting NumberSetting(const char* name, unsigned long long fallback, unsigned long long low,
                                    unsigned long long high) {
    const char* text = std::getenv(name);
    if (!text || !*text) return {fallback, {}};
    const std::string_view digits(text);
    unsigned long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc() && end == digits.data() + digits.size() && value >= low && value <= high)
        return {value, {}};
    return {fallback, std::string(name) + " is \"" + text + "\": it takes a whole number from " +
                          std::to_string(low) + " to " + std::to_string(high)};
}

}  // namespace plumora::test
