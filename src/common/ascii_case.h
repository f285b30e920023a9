#pragma once

#include <string_view>

namespace plumora {

// Whether two names are equal without regard to the case of ASCII letters.
// The C library's case mapping follows the user's locale, which Qt adopts at
// start-up: under a Turkish locale 'I' lowers to a dotless i, not to 'i'.
constexpr bool SameTextAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

}  // namespace plumora
