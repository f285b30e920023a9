// Spiders climbing per stage and the star's hunt.
#include <string>

#include "rules_fixture.h"

namespace plumora::test {
namespace {

using SpidersStarTest = RulesFixture;

TEST_F(SpidersStarTest, SpidersTurnTwoPixelsBeyondTheirBoundsPerStage) {
    const TBandCase cases[] = {
        {"Spider1 on stage 1", &TFrame::Spider1, 1, 78, 302},  {"Spider1 on stage 2", &TFrame::Spider1, 2, 98, 302},
        {"Spider1 on stage 3", &TFrame::Spider1, 3, 118, 302}, {"Spider1 on stage 4", &TFrame::Spider1, 4, 118, 302},
        {"Spider2 on stage 2", &TFrame::Spider2, 2, 148, 302}, {"Spider2 on stage 3", &TFrame::Spider2, 3, 128, 302},
        {"Spider2 on stage 4", &TFrame::Spider2, 4, 78, 302},
    };
    for (const TBandCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TSpan band = BandOnStage(c.Stage, c.Actor, &TActorState::Y);
        EXPECT_EQ(band.Low, c.Low);
        EXPECT_EQ(band.High, c.High);
    }
}

TEST_F(SpidersStarTest, TurningPointsOneStepEitherSide) {
    // A spider turns after the step that takes it past a bound: on the bound
    // it goes on, one step beyond it turns.
    const TTurnCase cases[] = {
        {"Spider1 reaching 300 goes on down", &TFrame::Spider1, 1, 298, 2, 2},
        {"Spider1 reaching 302 turns up", &TFrame::Spider1, 1, 300, 2, -2},
        {"Spider1 reaching 80 on stage 1 goes on up", &TFrame::Spider1, 1, 82, -2, -2},
        {"Spider1 reaching 78 on stage 1 turns down", &TFrame::Spider1, 1, 80, -2, 2},
        {"Spider1 reaching 100 on stage 2 goes on up", &TFrame::Spider1, 2, 102, -2, -2},
        {"Spider1 reaching 98 on stage 2 turns down", &TFrame::Spider1, 2, 100, -2, 2},
        {"Spider1 reaching 120 on stage 3 goes on up", &TFrame::Spider1, 3, 122, -2, -2},
        {"Spider1 reaching 118 on stage 4 turns down", &TFrame::Spider1, 4, 120, -2, 2},
        {"Spider2 reaching 150 on stage 2 goes on up", &TFrame::Spider2, 2, 152, -2, -2},
        {"Spider2 reaching 148 on stage 2 turns down", &TFrame::Spider2, 2, 150, -2, 2},
        {"Spider2 reaching 130 on stage 3 goes on up", &TFrame::Spider2, 3, 132, -2, -2},
        {"Spider2 reaching 128 on stage 3 turns down", &TFrame::Spider2, 3, 130, -2, 2},
        {"Spider2 reaching 80 on stage 4 goes on up", &TFrame::Spider2, 4, 82, -2, -2},
        {"Spider2 reaching 78 on stage 4 turns down", &TFrame::Spider2, 4, 80, -2, 2},
        {"Spider2 reaching 302 turns up", &TFrame::Spider2, 3, 300, 2, -2},
    };
    ExpectTurns(cases, &TActorState::Y);
}

TEST_F(SpidersStarTest, Spider1CoversItsBandFromTheStart) {
    const TSpan band = SpanOf(Ticks(300), &TFrame::Spider1, &TActorState::Y);
    EXPECT_EQ(band.Low, 78);
    EXPECT_EQ(band.High, 302);
}

TEST_F(SpidersStarTest, Spider2WaitsOnStageOneAndFindsItsDirectionOnStageTwo) {
    TFrame f = Tick();
    EXPECT_EQ(f.Spider2.Y, 450);
    EXPECT_EQ(f.Game.Spider2Dir, 0);
    EXPECT_EQ(Tick().Spider2.Picture, "spider");

    f = WalkRight();
    EXPECT_EQ(f.Game.Stage, 2);
    // The first active Step adds 0, finds 450 above 300 and turns up.
    EXPECT_EQ(f.Spider2.Y, 450);
    EXPECT_EQ(f.Game.Spider2Dir, -2);
    EXPECT_EQ(Tick().Spider2.Y, 448);
}

TEST_F(SpidersStarTest, PicturesFollowTheDirectionOfThePreviousTick) {
    // Spider1 turns at 302 in this tick; its picture turns in the next one.
    G.Spider1->Y = 300;
    G.Spider1Dir = 2;
    TFrame f = Tick();
    EXPECT_EQ(f.Spider1.Y, 302);
    EXPECT_EQ(f.Game.Spider1Dir, -2);
    EXPECT_EQ(f.Spider1.Picture, "spider2");
    EXPECT_EQ(Tick().Spider1.Picture, "spider");
}

TEST_F(SpidersStarTest, ParkedSpiderWaitsAt450AndClimbsBackOnAnotherStage) {
    G.Spider1Alive[1] = 0;
    G.Spider1->Y = 200;
    TFrame f = Tick();
    EXPECT_EQ(f.Spider1.Y, 450);
    EXPECT_EQ(Tick().Spider1.Y, 450);
    // On stage 2 it is present: 450 + 2 lies above 300, so it turns and climbs.
    f = WalkRight();
    EXPECT_EQ(f.Spider1.Y, 452);
    EXPECT_EQ(f.Game.Spider1Dir, -2);
    EXPECT_EQ(Tick().Spider1.Y, 450);
}

TEST_F(SpidersStarTest, ParkedSpiderNeitherAnimatesNorMoves) {
    G.Spider2Alive[3] = 0;
    G.Stage = 3;
    const TFrame first = Tick();
    const TFrame later = Ticks(20).back();
    EXPECT_EQ(later.Spider2.Y, 450);
    EXPECT_EQ(later.Spider2.Pattern, first.Spider2.Pattern);
    EXPECT_EQ(later.Game.Spider2Dir, first.Game.Spider2Dir);
}

TEST_F(SpidersStarTest, StarSleepsUntilItHunts) {
    const TFrame asleep = Ticks(5).back();
    EXPECT_EQ(asleep.Star.X, 640);
    EXPECT_EQ(asleep.Star.Y, 470);
    EXPECT_EQ(asleep.Star.Pattern, 0);

    G.StarHunting = 1;
    const TFrame first = Tick();
    EXPECT_EQ(first.Star.X, 639.1);
    EXPECT_EQ(first.Star.Y, 469.1);
    EXPECT_EQ(first.Game.StarDirX, -1);
    EXPECT_EQ(first.Game.StarDirY, -1);
    // 0.4 patterns a step: the animation has begun after three steps.
    EXPECT_NE(Ticks(3).back().Star.Pattern, 0);
}

struct TargetLineCase {
    const char* Name;
    double BirdX, BirdY, StarX, StarY;
    int8_t DirX, DirY;
    double WantX, WantY;
};

TEST_F(SpidersStarTest, StarHeadsForFortyPixelsRightOfAndBelowTheBird) {
    // The target is 40 px right of and below the bird's corner; a star on it
    // keeps its last direction on that axis, one step off it turns towards
    // it. The other axis is kept far off so that the star does not touch
    // the bird.
    const TargetLineCase cases[] = {
        {"on the vertical line, heading left", 200, 0, 240, 400, -1, 1, 240 - 0.9, 400 - 0.9},
        {"on the vertical line, heading right", 200, 0, 240, 400, 1, 1, 240 + 0.9, 400 - 0.9},
        {"just right of the vertical line", 200, 0, 240.5, 400, 1, 1, 240.5 - 0.9, 400 - 0.9},
        {"just left of the vertical line", 200, 0, 239.5, 400, -1, 1, 239.5 + 0.9, 400 - 0.9},
        {"on the horizontal line, heading down", 0, 100, 500, 140, 1, 1, 500 - 0.9, 140 + 0.9},
        {"on the horizontal line, heading up", 0, 100, 500, 140, 1, -1, 500 - 0.9, 140 - 0.9},
        {"just below the horizontal line", 0, 100, 500, 140.5, 1, 1, 500 - 0.9, 140.5 - 0.9},
        {"just above the horizontal line", 0, 100, 500, 139.5, 1, -1, 500 - 0.9, 139.5 + 0.9},
    };
    for (const TargetLineCase& c : cases) {
        SCOPED_TRACE(c.Name);
        G.StarHunting = 1;
        G.Bird->X = c.BirdX;
        G.Bird->Y = c.BirdY;
        G.Star->X = c.StarX;
        G.Star->Y = c.StarY;
        G.StarDirX = c.DirX;
        G.StarDirY = c.DirY;
        const TFrame f = Tick();
        EXPECT_EQ(f.Star.X, c.WantX);
        EXPECT_EQ(f.Star.Y, c.WantY);
    }
}

TEST_F(SpidersStarTest, StarIgnoresStageChanges) {
    G.StarHunting = 1;
    G.Star->X = 600;
    G.Star->Y = 400;
    const TFrame before = Tick();
    const TFrame after = WalkRight();
    EXPECT_EQ(after.Game.Stage, 2);
    EXPECT_EQ(after.Game.StarHunting, 1);
    EXPECT_EQ(after.Star.X, before.Star.X - 0.9);
}

}  // namespace
}  // namespace plumora::test
