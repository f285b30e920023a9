#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plumora::trace {

// Numbers as the trace's lines write and its commands read them, the same
// text in every build: the desktop's and the browser's C++ libraries differ
// (the browser's has no floating-point to_chars or from_chars), so both go
// through nlohmann-json, which is also indifferent to the C locale.

// The text std::to_chars gives a finite double: the fewest characters that
// read back to the same value, fixed or scientific (whichever is shorter,
// fixed on a tie), the nearest such text when there are several, '.' as the
// decimal point. nlohmann-json supplies the digits; they are then made the
// shortest and nearest (its Grisu2 digits are sometimes one digit longer, or
// one off in the last of 17) and laid out as to_chars lays them out.
std::string NumberText(double value);

// The double that std::from_chars reads from the whole of `text`, or nothing
// where it reads none, stops early, or the value is out of range (past the
// largest double, or non-zero digits that come to zero). Not-a-number and
// the infinities come out as nothing too.
std::optional<double> ParseNumber(std::string_view text);

}  // namespace plumora::trace
