// The trace tool's command language and state line.
#include "trace_fixture.h"

namespace plumora::test {
namespace {

using TraceSessionTest = TraceTest;

TEST_F(TraceSessionTest, StateLineHasItsKeysInAStableOrder) {
    const std::string line = Run("state").at(0);
    const char* keys[] = {"\"tick\"",  "\"Stage\"", "\"WormsEaten\"", "\"WinCount\"", "\"StarHunting\"",
                          "\"DroppingFalling\"", "\"timer\"", "\"dirs\"", "\"alive\"", "\"actors\"",
                          "\"messages\"", "\"sounds\""};
    size_t at = 0;
    for (const char* key : keys) {
        const size_t found = line.find(key, at);
        ASSERT_NE(found, std::string::npos) << key << " missing or out of order in " << line;
        at = found;
    }
    const QJsonObject s = Parse(line);
    EXPECT_EQ(s["dirs"].toObject().size(), 7);
    EXPECT_EQ(s["alive"].toObject().size(), 23);
    EXPECT_EQ(s["actors"].toObject().size(), 10);
    EXPECT_TRUE(s["alive"].toObject().contains("Worm3Alive[3]"));
    EXPECT_FALSE(s["alive"].toObject().contains("Worm3Alive[2]"));
    EXPECT_TRUE(s["timer"].toBool());
}

TEST_F(TraceSessionTest, TicksPrintOneLineEachAndCount) {
    const auto states = Ticks(3);
    EXPECT_EQ(states[0]["tick"].toInt(), 1);
    EXPECT_EQ(states[2]["tick"].toInt(), 3);
    EXPECT_EQ(Tick()["tick"].toInt(), 4);
    EXPECT_TRUE(Run("ticks 0").empty());
}

TEST_F(TraceSessionTest, TicksHandEachLineOverAsItIsMade) {
    // Each line reaches the sink while its tick is the latest one run: none
    // is held back until the command ends.
    std::vector<long long> runWhenReceived;
    Session().Execute("ticks 5", [&](const std::string& line) {
        EXPECT_EQ(Parse(line)["tick"].toInteger(), Session().TicksRun());
        runWhenReceived.push_back(Session().TicksRun());
    });
    EXPECT_EQ(runWhenReceived, (std::vector<long long>{1, 2, 3, 4, 5}));
}

TEST_F(TraceSessionTest, BadTickCountNamesTheAllowedRange) {
    for (const char* count : {"-1", "1000001", "lots"}) {
        SCOPED_TRACE(count);
        const auto out = Run(std::string("ticks ") + count);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(Parse(out[0])["error"].toString().toStdString(),
                  std::string("bad tick count (0 to 1000000): ") + count);
    }
}

// Error lines repeat what was read; bytes that are not UTF-8 must not make
// the line invalid JSON.
TEST_F(TraceSessionTest, ErrorLinesEscapeBytesThatAreNotUtf8) {
    struct TCase {
        const char* Why;
        std::string Read;
        std::string Written;  // as it stands in the line, between the quotes
    };
    const TCase cases[] = {
        {"two-byte letter", "caf\xc3\xa9", "caf\xc3\xa9"},
        {"four-byte sign", "\xf0\x9f\x90\xa6", "\xf0\x9f\x90\xa6"},
        {"Latin-1 byte", "caf\xe9", "caf\\u00e9"},
        {"stray continuation", "\x80x", "\\u0080x"},
        {"cut off at the end", "x\xe2\x82", "x\\u00e2\\u0082"},
        {"overlong slash", "\xc0\xaf", "\\u00c0\\u00af"},
        {"overlong three-byte", "\xe0\x80\xaf", "\\u00e0\\u0080\\u00af"},
        {"surrogate", "\xed\xa0\x80", "\\u00ed\\u00a0\\u0080"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "\\u00f4\\u0090\\u0080\\u0080"},
        {"lead byte never used", "\xff", "\\u00ff"},
        {"control and delete", std::string("a\x01\x7f", 3), "a\\u0001\\u007f"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Why);
        const auto out = Run("jump" + c.Read);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0], "{\"error\": \"unknown command: jump" + c.Written + "\"}");
        EXPECT_TRUE(QString::fromUtf8(out[0]).toUtf8().toStdString() == out[0]) << "not valid UTF-8";
        EXPECT_EQ(Parse(out[0]).size(), 1);
    }
}

TEST_F(TraceSessionTest, PositionsAreWrittenAtFullPrecision) {
    Do({"set Bird.X 123.456789012345", "set Bird.Y 0.1"});
    const std::string line = Run("state").at(0);
    EXPECT_NE(line.find("\"X\": 123.456789012345"), std::string::npos) << line;
    EXPECT_NE(line.find("\"Y\": 0.1,"), std::string::npos) << line;
}

TEST_F(TraceSessionTest, SetWritesSignedBytesAndFlags) {
    Do({"set Spider1Dir -2", "set WinCount -5", "set Worm2Alive[3] false", "set StarHunting true", "set Stage 4",
        "set WormsEaten 18", "set StarDirY -1"});
    const QJsonObject s = State();
    EXPECT_EQ(Dir(s, "Spider1Dir"), -2);
    EXPECT_EQ(s["WinCount"].toInt(), -5);
    EXPECT_FALSE(Alive(s, "Worm2Alive[3]"));
    EXPECT_TRUE(s["StarHunting"].toBool());
    EXPECT_EQ(s["Stage"].toInt(), 4);
    EXPECT_EQ(s["WormsEaten"].toInt(), 18);
    EXPECT_EQ(Dir(s, "StarDirY"), -1);
}

TEST_F(TraceSessionTest, BadCommandsPrintOneErrorAndChangeNothing) {
    const char* bad[] = {
        "jump",                     // unknown command
        "tick X",                   // unknown key letter
        "tick R R",                 // two KEYS words
        "ticks",                    // no count
        "ticks -1",                 // negative count
        "ticks 2x",                 // not a number
        "set Bird.X",               // no value
        "set Bird.X abc",           // not a number
        "set Bird.X nan",           // not a finite number
        "set Bird.Z 5",             // no such field
        "set Owl.X 5",              // no such handle
        "set Spider1Dir 128",       // beyond a signed byte
        "set WinCount -129",        // beyond a signed byte
        "set Stage 256",            // beyond a byte
        "set Stage 0",              // the stages are 1 to 4
        "set Stage 5",
        "set WormsEaten -1",        // 0 to 18 worms can be eaten
        "set WormsEaten 19",
        "set WormsEaten 127",
        "set Spider1Dir 1",         // the spiders step by 2
        "set Worm1Dir 0",           // the worms always crawl
        "set StarDirX 2",           // the star steps by 1
        "set StarHunting 2",        // flags are true or false
        "set Worm2Alive[1] 0",      // Worm2 has no flag for stage 1
        "set Worm3Alive[5] 0",      // no stage 5
        "set Frobnicate 1",         // no such name
        "new game",                 // new takes nothing
        "state now",                // state takes nothing
    };
    const std::string before = Run("state").at(0);
    for (const char* command : bad) {
        SCOPED_TRACE(command);
        const auto out = Run(command);
        ASSERT_EQ(out.size(), 1u);
        const QJsonObject error = Parse(out[0]);
        EXPECT_EQ(error.size(), 1);
        EXPECT_FALSE(error["error"].toString().isEmpty());
    }
    EXPECT_EQ(Run("state").at(0), before);
    EXPECT_TRUE(Run("").empty());
}

}  // namespace
}  // namespace plumora::test
