// The bird eating worms: the flag of the current stage, the sounds of a tick.
#include <cmath>
#include <string>
#include <vector>

#include "rules_fixture.h"

namespace plumora::test {
namespace {

using EatingTest = RulesFixture;
using TStrings = std::vector<std::string>;

struct EatCase {
    const char* Name;
    TActorOf Seen;
    uint8_t Stage;
    void (*Cleared)(TGameState&);  // the one flag cleared, or none
    double WantX;                  // where the worm is after the tick
};

TEST_F(EatingTest, ClearsOnlyTheFlagOfTheCurrentStage) {
    const EatCase cases[] = {
        {"Worm1 on stage 1", &TFrame::Worm1, 1, [](TGameState& g) { g.Worm1Alive.Clear(1); }, -40},
        {"Worm1 on stage 2", &TFrame::Worm1, 2, [](TGameState& g) { g.Worm1Alive.Clear(2); }, -40},
        {"Worm1 on stage 3", &TFrame::Worm1, 3, [](TGameState& g) { g.Worm1Alive.Clear(3); }, -40},
        {"Worm1 on stage 4", &TFrame::Worm1, 4, [](TGameState& g) { g.Worm1Alive.Clear(4); }, -40},
        // Put at -40 by the bird, parked at -50 by its own Step.
        {"Worm2 on stage 2", &TFrame::Worm2, 2, [](TGameState& g) { g.Worm2Alive.Clear(2); }, -50},
        {"Worm2 on stage 3", &TFrame::Worm2, 3, [](TGameState& g) { g.Worm2Alive.Clear(3); }, -50},
        {"Worm2 on stage 4", &TFrame::Worm2, 4, [](TGameState& g) { g.Worm2Alive.Clear(4); }, -50},
        {"Worm3 on stage 3", &TFrame::Worm3, 3, [](TGameState& g) { g.Worm3Alive.Clear(3); }, -50},
        {"Worm3 on stage 4", &TFrame::Worm3, 4, [](TGameState& g) { g.Worm3Alive.Clear(4); }, -50},
        // Where a worm is never present it has no flag: eating still counts.
        {"Worm2 on stage 1", &TFrame::Worm2, 1, nullptr, -30},
        {"Worm3 on stage 1", &TFrame::Worm3, 1, nullptr, -50},
        {"Worm3 on stage 2", &TFrame::Worm3, 2, nullptr, -50},
    };
    for (const EatCase& c : cases) {
        SCOPED_TRACE(c.Name);
        StartNewGame();
        G.Stage = c.Stage;
        G.WormsEaten = 3;
        const TFrame f = EatWorm(Host.SpriteOf(c.Seen));
        EXPECT_EQ(f.Game.WormsEaten, 4);
        EXPECT_EQ(f.Game.Stage, c.Stage);
        EXPECT_EQ((f.*c.Seen).X, c.WantX);
        EXPECT_EQ(f.Sounds, TStrings{"zdech"});
        EXPECT_EQ(f.Game.PlayEatSound, 0);  // cleared once played
        ExpectFlagsAllBut(f, c.Cleared);
    }
}

TEST_F(EatingTest, WormEatenOnOneStageIsStillPresentOnTheNext) {
    G.Stage = 2;
    EatWorm(*G.Worm1);
    const TFrame f = WalkRight();
    EXPECT_EQ(f.Game.Stage, 3);
    EXPECT_EQ(f.Game.Worm1Alive[2], 0);
    EXPECT_EQ(f.Game.Worm1Alive[3], 1);
    EXPECT_EQ(f.Worm1.X, -38);  // walks in from -40
}

TEST_F(EatingTest, NinthWormWalksBackInOnStageOne) {
    G.WormsEaten = 8;
    const TFrame f = EatWorm(*G.Worm1);
    EXPECT_EQ(f.Game.WormsEaten, 9);
    EXPECT_EQ(f.Game.Worm1Alive[1], 1);
    // Put at -40 by the bird, then present again: one step on from there,
    // heading right from the next step on.
    EXPECT_EQ(std::abs(f.Worm1.X + 40), 2);
    EXPECT_EQ(f.Game.Worm1Dir, 2);
}

TEST_F(EatingTest, SoundsOfATickComeInOrder) {
    // The landing is heard at once inside the tick; the queued end sound
    // comes before the eat sound after the frame is shown.
    G.WormsEaten = 8;
    G.DroppingFalling = 1;
    G.Dropping->Y = 480;
    const TFrame f = EatWorm(*G.Worm1);
    EXPECT_EQ(f.Messages, TStrings{" Be Careful !"});
    EXPECT_EQ(f.Sounds, (TStrings{"stuk", "koniec", "zdech"}));
    EXPECT_TRUE(Tick().Sounds.empty());
}

}  // namespace
}  // namespace plumora::test
