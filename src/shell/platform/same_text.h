#pragma once

#include <string_view>

namespace plumora {

// Whether two names are equal when ASCII letters are compared without case.
// Only A-Z and a-z fold: std::tolower follows the C locale, and under a
// Turkish one 'I' is not the capital of 'i', so "KONIEC" would not find
// "koniec".
constexpr bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

}  // namespace plumora
