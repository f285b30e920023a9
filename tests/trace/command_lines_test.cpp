/*
 * Feeds strings through ReadCommandLine and checks what it reports for each line under a byte
 * limit. ReadAll drains a whole input with one reused buffer and records the results, which the
 * parameterized test compares with a table at a limit of 4. Two further tests pass no limit: one
 * reads a line of megabytes, the other pins the text of the refusal.
 */
#include "command_lines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace plumora::trace {
namespace {

struct TRead {
    TLineRead Kind;
    std::string Line;
    friend bool operator==(const TRead&, const TRead&) = default;
};

void PrintTo(const TRead& r, std::ostream* os) {
    *os << (r.Kind == TLineRead::Line ? "Line" : r.Kind == TLineRead::TooLong ? "TooLong" : "End") << " \""
        << r.Line.substr(0, 20) << "\"";
}

// Every read until the end, with a limit of `max` bytes.
std::vector<TRead> ReadAll(const std::string& input, std::size_t max) {
    std::istringstream in(input);
    std::vector<TRead> reads;
    std::string line;
    for (;;) {
        const TLineRead kind = ReadCommandLine(in, line, max);
        // End is not recorded, so an empty input gives an empty list.
        if (kind == TLineRead::End) break;
        // A refused line is recorded with empty text: the table does not depend on what the buffer
        // holds then.
        reads.push_back({kind, kind == TLineRead::TooLong ? std::string() : line});
    }
    return reads;
}

struct TCase {
    const char* Name;
    std::string Input;
    std::vector<TRead> Expected;
};

class CommandLinesTest : public ::testing::TestWithParam<TCase> {};

TEST_P(CommandLinesTest, LinesAreReadUpToTheLimit) {
    // The newline does not count towards the 4 bytes: "abcd\n" passes. After "abcde\n" the next
    // read must give "ok", not the rest of the long line.
    EXPECT_EQ(ReadAll(GetParam().Input, 4), GetParam().Expected);
}

const TLineRead L = TLineRead::Line, Long = TLineRead::TooLong;

INSTANTIATE_TEST_SUITE_P(
    Inputs, CommandLinesTest,
    ::testing::Values(TCase{"Nothing", "", {}}, TCase{"TwoLines", "ab\ncd\n", {{L, "ab"}, {L, "cd"}}},
                      TCase{"NoLastNewline", "ab\ncd", {{L, "ab"}, {L, "cd"}}},
                      TCase{"EmptyLines", "\n\n", {{L, ""}, {L, ""}}},
                      TCase{"ExactlyTheLimit", "abcd\n", {{L, "abcd"}}},
                      TCase{"OneByteOver", "abcde\nok\n", {{Long, ""}, {L, "ok"}}},
                      TCase{"OverWithoutNewline", "abcdefgh", {{Long, ""}}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A line of several megabytes is refused, and the line after it is read:
// what is kept of it never exceeds the limit.
TEST(CommandLinesLimit, AHugeLineIsDroppedAndTheNextOneRead) {
    std::istringstream in(std::string(5 * 1024 * 1024, 'x') + "\nstate\n");
    std::string line;
    EXPECT_EQ(ReadCommandLine(in, line), TLineRead::TooLong);
    // Capacity shows the memory taken even if the text was cleared; the factor of two leaves room
    // for a string that grows by doubling.
    EXPECT_LE(line.capacity(), 2 * kMaxCommandLine);
    EXPECT_EQ(ReadCommandLine(in, line), TLineRead::Line);
    EXPECT_EQ(line, "state");
    EXPECT_EQ(ReadCommandLine(in, line), TLineRead::End);
}

TEST(CommandLinesLimit, TheRefusalIsAnErrorLineNamingTheLimit) {
    EXPECT_EQ(TooLongLine(), "{\"error\": \"line longer than 65536 bytes: refused\"}");
}

}  // namespace
}  // namespace plumora::trace
