#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace plumora::trace {

// The longest command line the trace tools take; a longer one is refused
// without being held in memory.
constexpr std::size_t kMaxCommandLine = 64 * 1024;

enum class TLineRead { Line, TooLong, End };

// Reads the next line (without its newline) into `line`. A line over `max`
// bytes is read to its end and dropped: TooLong, with `line` holding its
// first `max` bytes. A last line without a newline still counts. End when
// nothing is left.
TLineRead ReadCommandLine(std::istream& in, std::string& line, std::size_t max = kMaxCommandLine);

// The error line that answers a line over the limit.
std::string TooLongLine();

class TTraceSession;

// The trace tools' loop: each line of `in` run by the session, each line it
// makes written to `out` as it is made; an error raised by a command is
// printed as its error line and the next command runs.
void RunCommands(std::istream& in, std::ostream& out, TTraceSession& session);

}  // namespace plumora::trace
