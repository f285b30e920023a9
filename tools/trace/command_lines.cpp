#include "command_lines.h"

#include "trace_session.h"

namespace plumora::trace {

TLineRead ReadCommandLine(std::istream& in, std::string& line, std::size_t max) {
    line.clear();
    std::streambuf* bytes = in.rdbuf();
    bool any = false, tooLong = false;
    for (int c = bytes->sbumpc(); c != std::char_traits<char>::eof(); c = bytes->sbumpc()) {
        any = true;
        if (c == '\n') return tooLong ? TLineRead::TooLong : TLineRead::Line;
        if (line.size() < max)
            line.push_back(char(c));
        else
            tooLong = true;
    }
    in.setstate(std::ios::eofbit);
    if (!any) return TLineRead::End;
    return tooLong ? TLineRead::TooLong : TLineRead::Line;
}

std::string TooLongLine() {
    return ErrorLine("line longer than " + std::to_string(kMaxCommandLine) + " bytes: refused");
}

}  // namespace plumora::trace
