#pragma once

#include <string>
#include <string_view>

#include "json_number.h"

namespace plumora::trace {

// Writes one JSON value into a string, keys in the order they are written.
// Separators are ", " and ": ". Doubles are written at full precision (the
// shortest text that reads back to the same value, NumberText).
class TJsonWriter {
public:
    TJsonWriter& BeginObject();
    TJsonWriter& EndObject();
    TJsonWriter& BeginArray();
    TJsonWriter& EndArray();
    // The key of the next value inside an object.
    TJsonWriter& Key(std::string_view key);

    TJsonWriter& String(std::string_view text);
    TJsonWriter& Int(long long value);
    TJsonWriter& Double(double value);  // non-finite values are written as null
    TJsonWriter& Bool(bool value);
    TJsonWriter& Null();

    const std::string& Text() const { return Out_; }

private:
    void BeforeValue();

    std::string Out_;
    bool NeedComma_ = false;
};

// `text` as a JSON string literal, quotes included. Well-formed UTF-8 is
// copied as it is; each byte that is not part of a well-formed sequence is
// written as \u0080 ... \u00ff, its own value, so the line stays valid JSON
// and still shows what was read. (Text that was valid never comes out as
// such an escape: U+0080 ... U+00FF are copied as their two UTF-8 bytes.)
std::string JsonQuote(std::string_view text);

}  // namespace plumora::trace
