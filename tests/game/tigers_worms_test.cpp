// Tigers walking and wrapping, worms turning, parking per stage.
#include <set>
#include <string>

#include "rules_fixture.h"

namespace plumora::test {
namespace {

using TigersWormsTest = RulesFixture;

// One row: on a new game at Stage, Setup changes what the case needs, and WantX is the X of Actor
// after exactly one tick. Setup may be null when the stage alone makes the case.
struct StepCase {
    const char* Name;
    uint8_t Stage;
    void (*Setup)(TGameState&);
    TActorOf Actor;
    double WantX;
};

TEST_F(TigersWormsTest, OneStepPerStage) {
    // Tigers step by 2 and are compared with 640 after the step, strictly: 638 + 2 = 640 stays,
    // while 638.5 + 2 = 640.5 wraps within the same tick.
    const StepCase cases[] = {
        {"Tiger1 at 640 does not wrap yet", 1, [](TGameState& g) { g.Tiger1->X = 638; }, &TFrame::Tiger1, 640},
        {"Tiger1 past 640 wraps to -100 in the same step", 1, [](TGameState& g) { g.Tiger1->X = 640; },
         &TFrame::Tiger1, -100},
        {"Tiger1 a hair past 640 wraps", 1, [](TGameState& g) { g.Tiger1->X = 638.5; }, &TFrame::Tiger1, -100},
        {"Tiger2 at 640 does not wrap yet", 2, [](TGameState& g) { g.Tiger2->X = 638; }, &TFrame::Tiger2, 640},
        {"Tiger2 past 640 wraps to -200", 2, [](TGameState& g) { g.Tiger2->X = 640; }, &TFrame::Tiger2, -200},
        {"Tiger2 waits at -200 on stage 1", 1, [](TGameState& g) { g.Tiger2->X = 300; }, &TFrame::Tiger2, -200},
        {"Tiger1 hit on this stage waits at -300", 3, [](TGameState& g) { g.Tiger1Alive[3] = 0; }, &TFrame::Tiger1,
         -300},
        {"Tiger2 hit on this stage waits at -300", 4, [](TGameState& g) { g.Tiger2Alive[4] = 0; }, &TFrame::Tiger2,
         -300},
        {"Worm2 waits at -30 on stage 1 whatever its flags", 1, [](TGameState& g) { g.Worm2Alive[2] = 0; },
         &TFrame::Worm2, -30},
        {"Worm3 waits at -50 on stage 1", 1, nullptr, &TFrame::Worm3, -50},
        {"Worm3 waits at -50 on stage 2", 2, nullptr, &TFrame::Worm3, -50},
        {"Worm1 eaten on this stage waits at -40", 2, [](TGameState& g) { g.Worm1Alive[2] = 0; }, &TFrame::Worm1,
         -40},
        {"Worm2 eaten on this stage waits at -50", 3, [](TGameState& g) { g.Worm2Alive[3] = 0; }, &TFrame::Worm2,
         -50},
        {"Worm3 eaten on this stage waits at -50", 4, [](TGameState& g) { g.Worm3Alive[4] = 0; }, &TFrame::Worm3,
         -50},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Without a new game for each row, an alive flag cleared by one row would still be cleared
        // in the later ones. Setup runs last so that its values stand over the common ones.
        StartNewGame();
        G.Stage = c.Stage;
        G.Bird->Y = 0;  // out of the tigers' and worms' way
        if (c.Setup) c.Setup(G);
        EXPECT_EQ((Tick().*c.Actor).X, c.WantX);
    }
}

// The bound is checked after the step and the worm is not moved back. Worm1 from 13 lands on 11
// and goes on; from 12 it lands on 10 and turns.
TEST_F(TigersWormsTest, WormTurningPointsOneStepEitherSide) {
    const TTurnCase cases[] = {
        {"Worm1 reaching 300 goes on right", &TFrame::Worm1, 1, 298, 2, 2},
        {"Worm1 reaching 302 turns left", &TFrame::Worm1, 1, 300, 2, -2},
        {"Worm1 reaching 11 goes on left", &TFrame::Worm1, 1, 13, -2, -2},
        {"Worm1 reaching 10 turns right", &TFrame::Worm1, 1, 12, -2, 2},
        {"Worm2 reaching 500 goes on right", &TFrame::Worm2, 2, 498, 2, 2},
        {"Worm2 reaching 502 turns left", &TFrame::Worm2, 2, 500, 2, -2},
        {"Worm2 reaching 200 goes on left", &TFrame::Worm2, 3, 202, -2, -2},
        {"Worm2 reaching 198 turns right", &TFrame::Worm2, 3, 200, -2, 2},
        {"Worm3 reaching 500 goes on right", &TFrame::Worm3, 3, 498, 2, 2},
        {"Worm3 reaching 502 turns left", &TFrame::Worm3, 4, 500, 2, -2},
        {"Worm3 reaching 20 goes on left", &TFrame::Worm3, 4, 22, -2, -2},
        {"Worm3 reaching 18 turns right", &TFrame::Worm3, 3, 20, -2, 2},
    };
    ExpectTurns(cases, &TActorState::X);
}

TEST_F(TigersWormsTest, TigersNeedTheirStepsToWrapAgain) {
    // From -100, Tiger1 passes 640 on the 371st step; Tiger2 from -200 on the 421st.
    G.Stage = 2;
    G.Tiger1->X = -100;
    G.Tiger2->X = -200;
    G.Bird->Y = 0;
    const auto frames = Ticks(421);
    // frames[n] is the state after step n + 1. Tiger1 stands at -100 + 370 * 2 = 640 at index 369,
    // and Tiger2 at -200 + 420 * 2 = 640 at index 419; the next step wraps each.
    EXPECT_EQ(frames[369].Tiger1.X, 640);
    EXPECT_EQ(frames[370].Tiger1.X, -100);
    EXPECT_EQ(frames[419].Tiger2.X, 640);
    EXPECT_EQ(frames[420].Tiger2.X, -200);
}

TEST_F(TigersWormsTest, ParkedTigerWalksInFromMinus300) {
    G.Tiger1Alive[1] = 0;
    Tick();
    // The cleared flag counts for stage 1 only, so on stage 2 the tiger walks on from its parking
    // place. The returned frame already holds one step, -300 + 2 = -298, which leaves 149 steps to
    // 0.
    const TFrame f = WalkRight();
    EXPECT_EQ(f.Game.Stage, 2);
    EXPECT_EQ(f.Tiger1.X, -298);
    EXPECT_EQ(Ticks(149).back().Tiger1.X, 0);
}

TEST_F(TigersWormsTest, ParkedActorsNeitherAnimateNorMove) {
    G.Tiger1Alive[1] = 0;
    G.Worm1Alive[1] = 0;
    // This tick does the parking; only what changes after it would show a parked actor still
    // moving or animating.
    const TFrame first = Tick();
    const TFrame later = Ticks(20).back();
    EXPECT_EQ(later.Tiger1.X, -300);
    EXPECT_EQ(later.Worm1.X, -40);
    EXPECT_EQ(later.Tiger1.Pattern, first.Tiger1.Pattern);
    EXPECT_EQ(later.Worm1.Pattern, first.Worm1.Pattern);
    EXPECT_EQ(later.Game.Worm1Dir, first.Game.Worm1Dir);
}

TEST_F(TigersWormsTest, ActiveActorsAnimateAndTheDroppingNever) {
    // Stage 3, where every actor is present; the bird at the top between the
    // spiders' columns, the star asleep.
    G.Stage = 3;
    G.Bird->X = 250;
    G.Bird->Y = 0;
    struct Case {
        const char* Name;
        TActorOf Actor;
        size_t Patterns;  // how many a 20-tick run shows at least
    };
    const Case cases[] = {
        {"Bird", &TFrame::Bird, 2},     {"Spider1", &TFrame::Spider1, 2}, {"Spider2", &TFrame::Spider2, 2},
        {"Tiger1", &TFrame::Tiger1, 2}, {"Tiger2", &TFrame::Tiger2, 2},   {"Worm1", &TFrame::Worm1, 2},
        {"Worm2", &TFrame::Worm2, 2},   {"Worm3", &TFrame::Worm3, 2},     {"Dropping", &TFrame::Dropping, 1},
    };
    const auto frames = Ticks(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::set<int> patterns;
        for (const TFrame& f : frames) patterns.insert((f.*c.Actor).Pattern);
        // A row with 1 is checked exactly and not as a minimum: the pattern has to stay 0 for the
        // whole run.
        if (c.Patterns == 1)
            EXPECT_EQ(patterns, std::set<int>{0});
        else
            EXPECT_GE(patterns.size(), c.Patterns);
    }
}

// Worm1 walks on even positions here, so it passes its left bound of 11 by one pixel, from 12 to
// 10. The other bounds are even and are passed by a full step, such as 200 to 198.
TEST_F(TigersWormsTest, WormsTurnTwoPixelsBeyondTheirBounds) {
    const TBandCase cases[] = {
        {"Worm1 on stage 1", &TFrame::Worm1, 1, 10, 302},
        {"Worm2 on stage 2", &TFrame::Worm2, 2, 198, 502},
        {"Worm3 on stage 3", &TFrame::Worm3, 3, 18, 502},
        {"Worm1 on stage 4", &TFrame::Worm1, 4, 10, 302},
    };
    for (const TBandCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TSpan band = BandOnStage(c.Stage, c.Actor, &TActorState::X);
        EXPECT_EQ(band.Low, c.Low);
        EXPECT_EQ(band.High, c.High);
    }
}

TEST_F(TigersWormsTest, Worm2WalksInFromItsStageOneWaitingPlace) {
    Tick();  // Worm2 waits at -30 on stage 1
    const TFrame f = WalkRight();
    // One step from -30 gives -28, still far left of the bound at 200. The turn there has to set
    // the direction to 2; reversing it would send the worm back out.
    EXPECT_EQ(f.Worm2.X, -28);
    EXPECT_EQ(f.Game.Worm2Dir, 2);
    EXPECT_EQ(f.Worm2.Picture, "worm");
}

TEST_F(TigersWormsTest, EatenWormHeadingLeftTurnsOnItsFirstStepOnTheNextStage) {
    G.Worm1Alive[1] = 0;
    // Parking leaves the direction alone although -40 is already beyond the left bound, so this -2
    // still holds on stage 2: the worm steps to -42 first and turns afterwards.
    G.Worm1Dir = -2;
    EXPECT_EQ(Tick().Worm1.X, -40);
    const TFrame f = WalkRight();
    EXPECT_EQ(f.Worm1.X, -42);
    EXPECT_EQ(f.Game.Worm1Dir, 2);
    // The picture follows one tick later.
    EXPECT_EQ(f.Worm1.Picture, "worm2");
    EXPECT_EQ(Tick().Worm1.Picture, "worm");
}

}  // namespace
}  // namespace plumora::test
