// The bird's edges, stage changes, clamps and input, through the trace tool.
#include "trace_fixture.h"

namespace plumora::test {
namespace {

using BirdTest = TraceTest;

struct EdgeCase {
    const char* Name;
    int Stage;
    double X;
    const char* Keys;
    double WantX;
    int WantStage;
};

TEST_F(BirdTest, EdgesChangeTheStage) {
    const EdgeCase cases[] = {
        {"right edge of stage 1 leads to stage 2", 1, 549, "R", 0, 2},
        {"right edge of stage 3 leads to stage 4", 3, 549, "R", 0, 4},
        {"right edge of stage 4 comes back in on stage 4", 4, 549, "R", 0, 4},
        {"one short of the right edge stays", 1, 547, "R", 550, 1},
        {"left edge of stage 1 holds the bird", 1, 1, "L", 0, 1},
        {"left edge of stage 3 leads back to stage 2 at 500", 3, 2, "L", 500, 2},
        {"left edge of stage 2 leads back to stage 1 at 500", 2, 2, "L", 500, 1},
        {"X 3 moving left reaches 0 and stays", 3, 3, "L", 0, 3},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Do({"new", "set Stage " + std::to_string(c.Stage), "set Bird.X " + trace::NumberText(c.X),
            "set Bird.Y 10"});
        const QJsonObject s = Tick(c.Keys);
        EXPECT_EQ(X(s, "Bird"), c.WantX);
        EXPECT_EQ(s["Stage"].toInt(), c.WantStage);
        EXPECT_EQ(Y(s, "Bird"), 10);
    }
}

struct ClampCase {
    const char* Name;
    double Y;
    const char* Keys;
    double WantY;
};

TEST_F(BirdTest, StaysInsideThePlayAreaVertically) {
    const ClampCase cases[] = {
        {"Y 340 moving down stops at 342, not 343", 340, "D", 342},
        {"Y 339 moving down reaches 342 exactly", 339, "D", 342},
        {"Y 338 moving down reaches 341", 338, "D", 341},
        {"Y 1 moving up stops at 0", 1, "U", 0},
        {"Y 2 moving up reaches -1 and is put at 0", 2, "U", 0},
        {"Y 3 moving up reaches 0", 3, "U", 0},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Clear of the tigers and the worms at the bottom, and of the spiders.
        Do({"new", "set Bird.X 280", "set Bird.Y " + trace::NumberText(c.Y), "set Tiger1.X -100"});
        const QJsonObject s = Tick(c.Keys);
        EXPECT_EQ(Y(s, "Bird"), c.WantY);
        EXPECT_EQ(X(s, "Bird"), 280);
    }
}

TEST_F(BirdTest, LeftAndRightTogetherCancelAndFaceRight) {
    Do({"set Bird.X 200"});
    EXPECT_EQ(Actor(Tick("L"), "Bird")["Picture"].toString(), "ptak2");
    const QJsonObject s = Tick("LR");
    EXPECT_EQ(X(s, "Bird"), 197);
    EXPECT_EQ(Actor(s, "Bird")["Picture"].toString(), "ptak");

    const QJsonObject upDown = Tick("UD");
    EXPECT_EQ(Y(upDown, "Bird"), 10);
    EXPECT_EQ(X(upDown, "Bird"), 197);
}

TEST_F(BirdTest, KeepsItsPictureWithoutHorizontalInput) {
    Tick("L");
    const QJsonObject s = Tick("U");
    EXPECT_EQ(Actor(s, "Bird")["Picture"].toString(), "ptak2");
}

TEST_F(BirdTest, CrossesStageOneOnThe184thTickFromTheLeftEdge) {
    // 3 px per tick from X 0 reaches 549 after 183 ticks; the 184th crosses.
    Do({"set Bird.X 0"});
    const auto states = Ticks(184, "R");
    EXPECT_EQ(states[182]["Stage"].toInt(), 1);
    EXPECT_EQ(X(states[182], "Bird"), 549);
    EXPECT_EQ(states[183]["Stage"].toInt(), 2);
    EXPECT_EQ(X(states[183], "Bird"), 0);
}

}  // namespace
}  // namespace plumora::test
