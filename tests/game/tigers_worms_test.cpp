// Tigers walking and wrapping, worms turning, parking per stage.
#include "trace_fixture.h"

namespace plumora::test {
namespace {

using TigersWormsTest = TraceTest;

struct StepCase {
    const char* Name;
    int Stage;
    std::vector<std::string> Setup;
    const char* Actor;
    double WantX;
};

TEST_F(TigersWormsTest, OneStepPerStage) {
    const StepCase cases[] = {
        {"Tiger1 at 640 does not wrap yet", 1, {"set Tiger1.X 638"}, "Tiger1", 640},
        {"Tiger1 past 640 wraps to -100 in the same step", 1, {"set Tiger1.X 640"}, "Tiger1", -100},
        {"Tiger2 past 640 wraps to -200", 2, {"set Tiger2.X 640"}, "Tiger2", -200},
        {"Tiger2 waits at -200 on stage 1", 1, {"set Tiger2.X 300"}, "Tiger2", -200},
        {"Tiger1 hit on this stage waits at -300", 3, {"set Tiger1Alive[3] 0"}, "Tiger1", -300},
        {"Tiger2 hit on this stage waits at -300", 4, {"set Tiger2Alive[4] 0"}, "Tiger2", -300},
        {"Worm2 waits at -30 on stage 1 whatever its flags", 1, {"set Worm2Alive[2] 0"}, "Worm2", -30},
        {"Worm3 waits at -50 on stage 1", 1, {}, "Worm3", -50},
        {"Worm3 waits at -50 on stage 2", 2, {}, "Worm3", -50},
        {"Worm1 eaten on this stage waits at -40", 2, {"set Worm1Alive[2] 0"}, "Worm1", -40},
        {"Worm2 eaten on this stage waits at -50", 3, {"set Worm2Alive[3] 0"}, "Worm2", -50},
        {"Worm3 eaten on this stage waits at -50", 4, {"set Worm3Alive[4] 0"}, "Worm3", -50},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Do({"new", "set Stage " + std::to_string(c.Stage)});
        for (const std::string& command : c.Setup) Do({command});
        EXPECT_EQ(X(Tick(), c.Actor), c.WantX);
    }
}

TEST_F(TigersWormsTest, TigersNeedTheirStepsToWrapAgain) {
    // From -100, Tiger1 passes 640 on the 371st step; Tiger2 from -200 on the 421st.
    Do({"set Stage 2", "set Tiger1.X -100", "set Tiger2.X -200", "set Bird.Y 0"});
    const auto states = Ticks(421);
    EXPECT_EQ(X(states[369], "Tiger1"), 640);
    EXPECT_EQ(X(states[370], "Tiger1"), -100);
    EXPECT_EQ(X(states[419], "Tiger2"), 640);
    EXPECT_EQ(X(states[420], "Tiger2"), -200);
}

TEST_F(TigersWormsTest, ParkedTigerWalksInFromMinus300) {
    Do({"set Tiger1Alive[1] 0"});
    Tick();
    const QJsonObject s = WalkRight();
    EXPECT_EQ(s["Stage"].toInt(), 2);
    EXPECT_EQ(X(s, "Tiger1"), -298);
    const auto states = Ticks(149);
    EXPECT_EQ(X(states.back(), "Tiger1"), 0);
}

TEST_F(TigersWormsTest, WormsTurnTwoPixelsBeyondTheirBounds) {
    const TBandCase cases[] = {
        {"Worm1 on stage 1", "Worm1", 1, 10, 302},
        {"Worm2 on stage 2", "Worm2", 2, 198, 502},
        {"Worm3 on stage 3", "Worm3", 3, 18, 502},
        {"Worm1 on stage 4", "Worm1", 4, 10, 302},
    };
    for (const TBandCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TSpan band = BandOnStage(c.Stage, X, c.Actor);
        EXPECT_EQ(band.Low, c.Low);
        EXPECT_EQ(band.High, c.High);
    }
}

TEST_F(TigersWormsTest, Worm2WalksInFromItsStageOneWaitingPlace) {
    Tick();  // Worm2 waits at -30 on stage 1
    const QJsonObject s = WalkRight();
    EXPECT_EQ(X(s, "Worm2"), -28);
    EXPECT_EQ(Dir(s, "Worm2Dir"), 2);
    EXPECT_EQ(Actor(s, "Worm2")["Picture"].toString(), "worm");
}

TEST_F(TigersWormsTest, EatenWormHeadingLeftTurnsOnItsFirstStepOnTheNextStage) {
    Do({"set Worm1Alive[1] 0", "set Worm1Dir -2"});
    EXPECT_EQ(X(Tick(), "Worm1"), -40);
    const QJsonObject s = WalkRight();
    EXPECT_EQ(X(s, "Worm1"), -42);
    EXPECT_EQ(Dir(s, "Worm1Dir"), 2);
    // The picture follows one tick later.
    EXPECT_EQ(Actor(s, "Worm1")["Picture"].toString(), "worm2");
    EXPECT_EQ(Actor(Tick(), "Worm1")["Picture"].toString(), "worm");
}

}  // namespace
}  // namespace plumora::test
