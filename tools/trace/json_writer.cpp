/*
 * Builds JSON text piece by piece in one string. Each value or key first passes through
 * BeforeValue, which writes the separator if the previous piece left one due, and the flag
 * NeedComma_ carries that between calls. The caller must pair the begin and end calls and put a
 * key before each object member, as nothing here checks the nesting. Strings and keys go through
 * JsonQuote, which keeps valid UTF-8 and escapes bytes that are not.
 */
#include "json_writer.h"

#include <cmath>
#include <cstdio>

namespace plumora::trace {

namespace {

// The length of the well-formed UTF-8 sequence that starts text[at], or 0
// when the bytes there are not one (a stray continuation byte, a cut-off
// sequence, an overlong form, a surrogate, or a code point past U+10FFFF).
size_t Utf8SequenceLength(std::string_view text, size_t at) {
    // char may be signed, so bytes from 0x80 up would compare as negative without the cast.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // no overlong forms
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    // Only the second byte has a narrowed range: E0 80 80 fails here because 80 is below A0, while
    // E2 82 AC passes and gives 3.
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

void AppendEscape(std::string& out, unsigned value) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04x", value);
    out += buf;
}

}  // namespace

std::string JsonQuote(std::string_view text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            if (const size_t length = Utf8SequenceLength(text, i)) {
                out.append(text.substr(i, length));
                i += length;
            } else {
                AppendEscape(out, byte);
                ++i;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (byte < 0x20 || byte == 0x7F)
                    AppendEscape(out, byte);
                else
                    out += c;
        }
        ++i;
    }
    out += '"';
    return out;
}

// For an array of 1 and 2, the first value finds the flag clear and sets it, and the second writes
// ", " before itself.
void TJsonWriter::BeforeValue() {
    if (NeedComma_) Out_ += ", ";
    NeedComma_ = true;
}

TJsonWriter& TJsonWriter::BeginObject() {
    BeforeValue();
    Out_ += '{';
    NeedComma_ = false;
    return *this;
}

TJsonWriter& TJsonWriter::EndObject() {
    Out_ += '}';
    // The closed object is itself a value of its container, so whatever follows needs a comma,
    // even if the object was empty.
    NeedComma_ = true;
    return *this;
}

TJsonWriter& TJsonWriter::BeginArray() {
    BeforeValue();
    Out_ += '[';
    NeedComma_ = false;
    return *this;
}

TJsonWriter& TJsonWriter::EndArray() {
    Out_ += ']';
    NeedComma_ = true;
    return *this;
}

TJsonWriter& TJsonWriter::Key(std::string_view key) {
    BeforeValue();
    Out_ += JsonQuote(key);
    Out_ += ": ";
    // The value after a key belongs to it and must not get a comma; writing that value sets the
    // flag again.
    NeedComma_ = false;
    return *this;
}

TJsonWriter& TJsonWriter::String(std::string_view text) {
    BeforeValue();
    Out_ += JsonQuote(text);
    return *this;
}

TJsonWriter& TJsonWriter::Int(long long value) {
    BeforeValue();
    Out_ += std::to_string(value);
    return *this;
}

TJsonWriter& TJsonWriter::Double(double value) {
    // JSON has no text for NaN or the infinities. Null calls BeforeValue itself, so returning
    // before the call below avoids a second comma.
    if (!std::isfinite(value)) return Null();
    BeforeValue();
    Out_ += NumberText(value);
    return *this;
}

TJsonWriter& TJsonWriter::Bool(bool value) {
    BeforeValue();
    Out_ += value ? "true" : "false";
    return *this;
}

TJsonWriter& TJsonWriter::Null() {
    BeforeValue();
    Out_ += "null";
    return *this;
}

}  // namespace plumora::trace
