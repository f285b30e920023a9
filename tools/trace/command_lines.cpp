/*
 * Feeds text commands to a trace session one line at a time. RunCommands loops over
 * ReadCommandLine until the input ends, and answers refused lines and thrown exceptions with an
 * error line instead of stopping.
 */
#include "command_lines.h"

#include <exception>
#include <ostream>

#include "trace_session.h"

namespace plumora::trace {

TLineRead ReadCommandLine(std::istream& in, std::string& line, std::size_t max) {
    line.clear();
    std::streambuf* bytes = in.rdbuf();
    bool any = false, tooLong = false;
    // Reading the buffer directly sets no stream state, hence the eofbit set by hand below.
    for (int c = bytes->sbumpc(); c != std::char_traits<char>::eof(); c = bytes->sbumpc()) {
        any = true;
        if (c == '\n') return tooLong ? TLineRead::TooLong : TLineRead::Line;
        // With a max of 4, "abcd" is a Line and "abcde" is TooLong, leaving "abcd".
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

void RunCommands(std::istream& in, std::ostream& out, TTraceSession& session) {
    const auto print = [&out](const std::string& text) { out << text << '\n'; };
    std::string line;
    for (TLineRead read; (read = ReadCommandLine(in, line)) != TLineRead::End;) {
        if (read == TLineRead::TooLong) {
            print(TooLongLine());
        } else {
            try {
                session.Execute(line, print);
            } catch (const std::exception& e) {
                print(ErrorLine(e.what()));
            }
        }
        // Flushed per command, so a program driving this through a pipe gets each answer before
        // sending the next.
        out.flush();
    }
}

}  // namespace plumora::trace
