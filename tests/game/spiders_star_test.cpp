// Spiders climbing per stage and the star's hunt, through the trace tool.
#include "trace_fixture.h"

namespace plumora::test {
namespace {

using SpidersStarTest = TraceTest;

TEST_F(SpidersStarTest, SpidersTurnTwoPixelsBeyondTheirBoundsPerStage) {
    const TBandCase cases[] = {
        {"Spider1 on stage 1", "Spider1", 1, 78, 302},  {"Spider1 on stage 2", "Spider1", 2, 98, 302},
        {"Spider1 on stage 3", "Spider1", 3, 118, 302}, {"Spider1 on stage 4", "Spider1", 4, 118, 302},
        {"Spider2 on stage 2", "Spider2", 2, 148, 302}, {"Spider2 on stage 3", "Spider2", 3, 128, 302},
        {"Spider2 on stage 4", "Spider2", 4, 78, 302},
    };
    for (const TBandCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TSpan band = BandOnStage(c.Stage, Y, c.Actor);
        EXPECT_EQ(band.Low, c.Low);
        EXPECT_EQ(band.High, c.High);
    }
}

TEST_F(SpidersStarTest, Spider1CoversItsBandFromTheStart) {
    const TSpan band = SpanOf(Ticks(300), Y, "Spider1");
    EXPECT_EQ(band.Low, 78);
    EXPECT_EQ(band.High, 302);
}

TEST_F(SpidersStarTest, Spider2WaitsOnStageOneAndFindsItsDirectionOnStageTwo) {
    QJsonObject s = Tick();
    EXPECT_EQ(Y(s, "Spider2"), 450);
    EXPECT_EQ(Dir(s, "Spider2Dir"), 0);
    EXPECT_EQ(Actor(Tick(), "Spider2")["Picture"].toString(), "spider");

    s = WalkRight();
    EXPECT_EQ(s["Stage"].toInt(), 2);
    // The first active Step adds 0, finds 450 above 300 and turns up.
    EXPECT_EQ(Y(s, "Spider2"), 450);
    EXPECT_EQ(Dir(s, "Spider2Dir"), -2);
    EXPECT_EQ(Y(Tick(), "Spider2"), 448);
}

TEST_F(SpidersStarTest, PicturesFollowTheDirectionOfThePreviousTick) {
    // Spider1 turns at 302 in this tick; its picture turns in the next one.
    Do({"set Spider1.Y 300", "set Spider1Dir 2"});
    QJsonObject s = Tick();
    EXPECT_EQ(Y(s, "Spider1"), 302);
    EXPECT_EQ(Dir(s, "Spider1Dir"), -2);
    EXPECT_EQ(Actor(s, "Spider1")["Picture"].toString(), "spider2");
    EXPECT_EQ(Actor(Tick(), "Spider1")["Picture"].toString(), "spider");
}

TEST_F(SpidersStarTest, SpiderExactlyAtABoundDoesNotTurn) {
    Do({"set Spider1.Y 298", "set Spider1Dir 2"});
    QJsonObject s = Tick();
    EXPECT_EQ(Y(s, "Spider1"), 300);
    EXPECT_EQ(Dir(s, "Spider1Dir"), 2);
    Do({"set Spider1.Y 82", "set Spider1Dir -2"});
    s = Tick();
    EXPECT_EQ(Y(s, "Spider1"), 80);
    EXPECT_EQ(Dir(s, "Spider1Dir"), -2);
}

TEST_F(SpidersStarTest, ParkedSpiderWaitsAt450AndClimbsBackOnAnotherStage) {
    Do({"set Spider1Alive[1] 0", "set Spider1.Y 200"});
    QJsonObject s = Tick();
    EXPECT_EQ(Y(s, "Spider1"), 450);
    EXPECT_EQ(Y(Tick(), "Spider1"), 450);
    // On stage 2 it is present: 450 + 2 lies above 300, so it turns and climbs.
    s = WalkRight();
    EXPECT_EQ(Y(s, "Spider1"), 452);
    EXPECT_EQ(Dir(s, "Spider1Dir"), -2);
    EXPECT_EQ(Y(Tick(), "Spider1"), 450);
}

TEST_F(SpidersStarTest, StarSleepsUntilItHunts) {
    const QJsonObject asleep = Ticks(5).back();
    EXPECT_EQ(X(asleep, "Star"), 640);
    EXPECT_EQ(Y(asleep, "Star"), 470);
    EXPECT_EQ(Actor(asleep, "Star")["Pattern"].toInt(), 0);

    Do({"set StarHunting true"});
    const QJsonObject first = Tick();
    EXPECT_EQ(X(first, "Star"), 639.1);
    EXPECT_EQ(Y(first, "Star"), 469.1);
    EXPECT_EQ(Dir(first, "StarDirX"), -1);
    EXPECT_EQ(Dir(first, "StarDirY"), -1);
}

struct TargetLineCase {
    const char* Name;
    double BirdX, BirdY, StarX, StarY;
    int DirX, DirY;
    double WantX, WantY;
};

TEST_F(SpidersStarTest, StarOnTheTargetLineKeepsItsDirection) {
    // The target is 40 px right of and below the bird's corner; a star on it
    // keeps its last direction on that axis. The other axis is kept far off
    // so that the star does not touch the bird.
    const TargetLineCase cases[] = {
        {"on the vertical line, heading left", 200, 0, 240, 400, -1, 1, 240 - 0.9, 400 - 0.9},
        {"on the vertical line, heading right", 200, 0, 240, 400, 1, 1, 240 + 0.9, 400 - 0.9},
        {"on the horizontal line, heading down", 0, 100, 500, 140, 1, 1, 500 - 0.9, 140 + 0.9},
        {"on the horizontal line, heading up", 0, 100, 500, 140, 1, -1, 500 - 0.9, 140 - 0.9},
    };
    for (const TargetLineCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Do({"set StarHunting 1", "set Bird.X " + trace::NumberText(c.BirdX), "set Bird.Y " + trace::NumberText(c.BirdY),
            "set Star.X " + trace::NumberText(c.StarX), "set Star.Y " + trace::NumberText(c.StarY),
            "set StarDirX " + std::to_string(c.DirX), "set StarDirY " + std::to_string(c.DirY)});
        const QJsonObject s = Tick();
        EXPECT_EQ(X(s, "Star"), c.WantX);
        EXPECT_EQ(Y(s, "Star"), c.WantY);
    }
}

TEST_F(SpidersStarTest, StarIgnoresStageChanges) {
    Do({"set StarHunting 1", "set Star.X 600", "set Star.Y 400"});
    const QJsonObject before = Tick();
    const QJsonObject after = WalkRight();
    EXPECT_EQ(after["Stage"].toInt(), 2);
    EXPECT_TRUE(after["StarHunting"].toBool());
    EXPECT_EQ(X(after, "Star"), X(before, "Star") - 0.9);
}

}  // namespace
}  // namespace plumora::test
