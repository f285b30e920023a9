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

TEST_F(TraceSessionTest, PositionsAreWrittenAtFullPrecision) {
    Do({"set Bird.X 123.456789012345", "set Bird.Y 0.1"});
    const std::string line = Run("state").at(0);
    EXPECT_NE(line.find("\"X\": 123.456789012345"), std::string::npos) << line;
    EXPECT_NE(line.find("\"Y\": 0.1,"), std::string::npos) << line;
}

TEST_F(TraceSessionTest, SetWritesSignedBytesAndFlags) {
    Do({"set Spider1Dir -2", "set WinCount -5", "set Worm2Alive[3] false", "set StarHunting true", "set Stage 4"});
    const QJsonObject s = State();
    EXPECT_EQ(Dir(s, "Spider1Dir"), -2);
    EXPECT_EQ(s["WinCount"].toInt(), -5);
    EXPECT_FALSE(Alive(s, "Worm2Alive[3]"));
    EXPECT_TRUE(s["StarHunting"].toBool());
    EXPECT_EQ(s["Stage"].toInt(), 4);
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
