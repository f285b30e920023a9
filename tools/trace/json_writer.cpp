#include "json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace plumora::trace {

std::string JsonQuote(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

std::string NumberText(double value) {
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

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
