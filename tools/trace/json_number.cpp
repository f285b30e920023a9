#include "json_number.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <vector>

namespace plumora::trace {

namespace {

// A decimal ±Digits × 10^Power; Digits has no trailing zero (0 is 0 × 10^0).
struct TDecimal {
    bool Negative = false;
    uint64_t Digits = 0;
    int Power = 0;
};

void DropTrailingZeros(TDecimal& d) {
    if (d.Digits == 0) {
        d.Power = 0;
        return;
    }
    while (d.Digits % 10 == 0) {
        d.Digits /= 10;
        ++d.Power;
    }
}

int DigitCount(uint64_t n) {
    int count = 1;
    while (n >= 10) {
        n /= 10;
        ++count;
    }
    return count;
}

// A JSON number read through nlohmann-json as a double; nothing for text it
// does not read or a value past the largest double.
std::optional<double> ReadJsonNumber(const std::string& text) {
    const nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions*/ false);
    if (value.is_discarded() || !value.is_number()) return std::nullopt;
    return value.get<double>();
}

bool ReadsBackAs(const TDecimal& d, double value) {
    const std::string text =
        (d.Negative ? "-" : "") + std::to_string(d.Digits) + "e" + std::to_string(d.Power);
    const auto read = ReadJsonNumber(text);
    return read && *read == value;
}

// A natural number of any size, for the exact comparisons below: 32-bit
// words, least significant first.
class TNatural {
public:
    explicit TNatural(uint64_t n) {
        while (n) {
            Words_.push_back(uint32_t(n));
            n >>= 32;
        }
    }
    void MultiplyBy(uint32_t factor) {
        uint64_t carry = 0;
        for (uint32_t& w : Words_) {
            const uint64_t product = uint64_t(w) * factor + carry;
            w = uint32_t(product);
            carry = product >> 32;
        }
        if (carry) Words_.push_back(uint32_t(carry));
    }
    void MultiplyByPowerOf2(int exponent) {
        for (; exponent >= 31; exponent -= 31) MultiplyBy(1u << 31);
        if (exponent > 0) MultiplyBy(1u << exponent);
    }
    void MultiplyByPowerOf10(int exponent) {
        for (; exponent >= 9; exponent -= 9) MultiplyBy(1'000'000'000u);
        uint32_t rest = 1;
        for (; exponent > 0; --exponent) rest *= 10;
        MultiplyBy(rest);
    }
    // Divides by `divisor` and returns the remainder.
    uint32_t DivideBy(uint32_t divisor) {
        uint64_t remainder = 0;
        for (size_t i = Words_.size(); i-- > 0;) {
            const uint64_t part = (remainder << 32) | Words_[i];
            Words_[i] = uint32_t(part / divisor);
            remainder = part % divisor;
        }
        while (!Words_.empty() && Words_.back() == 0) Words_.pop_back();
        return uint32_t(remainder);
    }
    bool IsZero() const { return Words_.empty(); }

    friend int Compare(const TNatural& a, const TNatural& b) {
        if (a.Words_.size() != b.Words_.size()) return a.Words_.size() < b.Words_.size() ? -1 : 1;
        for (size_t i = a.Words_.size(); i-- > 0;)
            if (a.Words_[i] != b.Words_[i]) return a.Words_[i] < b.Words_[i] ? -1 : 1;
        return 0;
    }

private:
    std::vector<uint32_t> Words_;
};

// A positive finite double as Mantissa × 2^Exponent, Mantissa a whole number
// below 2^53.
struct TBinary {
    uint64_t Mantissa;
    int Exponent;
};

TBinary BinaryOf(double magnitude) {
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);
    return {uint64_t(std::ldexp(fraction, 53)), exponent - 53};
}

// The sign of magnitude - digits × 10^power, worked out exactly.
int CompareExactly(double magnitude, uint64_t digits, int power) {
    const TBinary b = BinaryOf(magnitude);
    TNatural left(b.Mantissa), right(digits);
    if (b.Exponent > 0)
        left.MultiplyByPowerOf2(b.Exponent);
    else
        right.MultiplyByPowerOf2(-b.Exponent);
    if (power > 0)
        right.MultiplyByPowerOf10(power);
    else
        left.MultiplyByPowerOf10(-power);
    return Compare(left, right);
}

// The decimal digits of a whole-numbered double, all of them.
std::string WholeNumberText(double magnitude) {
    const TBinary b = BinaryOf(magnitude);
    TNatural n(b.Mantissa);
    n.MultiplyByPowerOf2(b.Exponent);
    std::string reversed;
    do reversed += char('0' + n.DivideBy(10));
    while (!n.IsZero());
    return std::string(reversed.rbegin(), reversed.rend());
}

// The decimal that nlohmann-json writes for the value.
TDecimal DecimalOfJson(double value) {
    const std::string text = nlohmann::json(value).dump();
    TDecimal d;
    size_t i = 0;
    if (text[i] == '-') {
        d.Negative = true;
        ++i;
    }
    bool afterPoint = false;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            afterPoint = true;
            continue;
        }
        d.Digits = d.Digits * 10 + uint64_t(text[i] - '0');
        if (afterPoint) --d.Power;
    }
    if (i < text.size()) d.Power += std::atoi(text.c_str() + i + 1);
    DropTrailingZeros(d);
    return d;
}

// Of two neighbouring candidates `low` and `low + 1` (in units of 10^power)
// that both read back, the nearer to the value; a tie goes to the even one.
bool UpperIsNearer(double magnitude, uint64_t low, int power) {
    const int side = CompareExactly(magnitude, low * 10 + 5, power - 1);
    return side > 0 || (side == 0 && (low + 1) % 2 == 0);
}

// Drops digits while a shorter decimal still reads back: if any shorter one
// does, the one just below or just above this one, a digit shorter, does.
void Shorten(TDecimal& d, double value) {
    const double magnitude = std::fabs(value);
    while (d.Digits >= 10) {
        TDecimal down = d, up = d;
        down.Digits = d.Digits / 10;
        down.Power = d.Power + 1;
        up.Digits = down.Digits + 1;
        up.Power = down.Power;
        const bool downReads = ReadsBackAs(down, value), upReads = ReadsBackAs(up, value);
        if (!downReads && !upReads) return;
        d = (downReads && upReads) ? (UpperIsNearer(magnitude, down.Digits, down.Power) ? up : down)
                                   : (downReads ? down : up);
        DropTrailingZeros(d);
    }
}

// Among the decimals of this length that read back, moves to the one
// nearest the value.
void MakeNearest(TDecimal& d, double value) {
    const double magnitude = std::fabs(value);
    for (;;) {
        const int side = CompareExactly(magnitude, d.Digits, d.Power);
        if (side == 0) return;
        TDecimal next = d;
        if (side > 0) {
            next.Digits = d.Digits + 1;
            if (!ReadsBackAs(next, value) || !UpperIsNearer(magnitude, d.Digits, d.Power)) return;
        } else {
            if (d.Digits <= 1) return;
            next.Digits = d.Digits - 1;
            if (!ReadsBackAs(next, value) || UpperIsNearer(magnitude, next.Digits, next.Power)) return;
        }
        d = next;
        DropTrailingZeros(d);
    }
}

std::string Layout(const TDecimal& d, double value) {
    const std::string digits = std::to_string(d.Digits);
    const int n = int(digits.size());
    const int point = n + d.Power;  // digits before the decimal point
    const int exponent = point - 1;
    const int exponentDigits = std::max(2, DigitCount(uint64_t(std::abs(exponent))));
    const int scientificLength = n + (n > 1 ? 1 : 0) + 2 + exponentDigits;
    const int fixedLength = d.Power >= 0 ? point : point > 0 ? n + 1 : 2 - point + n;

    std::string out = d.Negative ? "-" : "";
    if (fixedLength <= scientificLength) {
        if (d.Power >= 0) {
            // Past 2^53 the shortest digits padded with zeros are not the
            // value; all texts of this length are equally short, and the
            // nearest is the value's own digits.
            const double magnitude = std::fabs(value);
            out += magnitude >= 0x1p53 ? WholeNumberText(magnitude) : digits + std::string(size_t(d.Power), '0');
        } else if (point > 0) {
            out += digits.substr(0, size_t(point)) + "." + digits.substr(size_t(point));
        } else {
            out += "0." + std::string(size_t(-point), '0') + digits;
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (n > 1) out += "." + digits.substr(1);
    const std::string e = std::to_string(std::abs(exponent));
    out += exponent < 0 ? "e-" : "e+";
    out += std::string(size_t(exponentDigits) - e.size(), '0') + e;
    return out;
}

}  // namespace

std::string NumberText(double value) {
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    TDecimal d;
    if (std::fabs(value) < 0x1p53 && value == std::trunc(value)) {
        // A whole number below 2^53 reads back from no other decimal than
        // its own digits (its neighbours are at most 1 away): the common
        // case of the game's positions, without the search.
        d = {value < 0, uint64_t(std::fabs(value)), 0};
        DropTrailingZeros(d);
    } else {
        d = DecimalOfJson(value);
        Shorten(d, value);
        MakeNearest(d, value);
    }
    return Layout(d, value);
}

std::optional<double> ParseNumber(std::string_view text) {
    // The decimal form std::from_chars reads: [-] digits [. [digits]] or
    // [-] . digits, then [e|E [+|-] digits]. It is rewritten as the JSON
    // number of the same value, always with an exponent so that it is read
    // as a double (which keeps the sign of -0).
    size_t i = 0;
    std::string json;
    if (i < text.size() && text[i] == '-') {
        json += '-';
        ++i;
    }
    const auto digitsFrom = [&](size_t at) {
        size_t end = at;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        return text.substr(at, end - at);
    };
    const std::string_view whole = digitsFrom(i);
    i += whole.size();
    std::string_view fraction;
    if (i < text.size() && text[i] == '.') {
        fraction = digitsFrom(++i);
        i += fraction.size();
    }
    if (whole.empty() && fraction.empty()) return std::nullopt;
    const size_t firstNonZero = whole.find_first_not_of('0');
    json += firstNonZero == std::string_view::npos ? std::string("0") : std::string(whole.substr(firstNonZero));
    if (!fraction.empty()) json += "." + std::string(fraction);
    json += 'e';
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) json += text[i++];
        const std::string_view exponent = digitsFrom(i);
        if (exponent.empty()) return std::nullopt;
        i += exponent.size();
        json += exponent;
    } else {
        json += '0';
    }
    if (i != text.size()) return std::nullopt;

    const auto value = ReadJsonNumber(json);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    const bool nonZeroDigits = firstNonZero != std::string_view::npos ||
                               fraction.find_first_not_of('0') != std::string_view::npos;
    if (*value == 0 && nonZeroDigits) return std::nullopt;  // below the smallest double
    return value;
}

}  // namespace plumora::trace
