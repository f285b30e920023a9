// Milestones, losses and new games: the game control on the windowless host.
#include <string>
#include <vector>

#include "rules_fixture.h"

namespace plumora::test {
namespace {

using EngineTest = RulesFixture;
using TStrings = std::vector<std::string>;

// The tests compare the shown texts character for character, so the leading space and the blank
// before the exclamation mark count.
const std::string kWarning = " Be Careful !";
std::string WinMessage(int n) { return std::to_string(n) + " st time You Won !!!, Let`s play again !"; }

// The star's place is checked by each test: a hunting star already moves in
// the tick of the reset, its Step coming after the bird's.
void ExpectPlayfieldReset(const TFrame& f) {
    // StarHunting, WormsEaten and WinCount are left to the callers, since they end differently at
    // a milestone, a win and a loss. The null passed at the end clears nothing from the wanted
    // set, so every presence flag must be set again.
    EXPECT_EQ(f.Game.Stage, 1);
    EXPECT_EQ(f.Bird.X, 10);
    EXPECT_EQ(f.Bird.Y, 10);
    EXPECT_TRUE(f.TimerEnabled);
    ExpectFlagsAllBut(f, nullptr);
}

TEST_F(EngineTest, StartsWithTheRosterValues) {
    const TFrame f = Now();
    const TGameState& g = f.Game;
    EXPECT_EQ(g.Stage, 1);
    EXPECT_EQ(g.WormsEaten, 0);
    EXPECT_EQ(g.WinCount, 0);
    EXPECT_EQ(g.StarHunting, 0);
    EXPECT_EQ(g.DroppingFalling, 0);
    EXPECT_EQ(g.PlayEndSound, 0);
    EXPECT_EQ(g.PlayEatSound, 0);
    EXPECT_EQ(g.Spider1Dir, 2);
    EXPECT_EQ(g.Spider2Dir, 0);
    EXPECT_EQ(g.StarDirX, 1);
    EXPECT_EQ(g.StarDirY, 1);
    EXPECT_EQ(g.Worm1Dir, 2);
    EXPECT_EQ(g.Worm2Dir, 2);
    EXPECT_EQ(g.Worm3Dir, 2);
    ExpectFlagsAllBut(f, nullptr);

    struct Start {
        const char* Name;
        TActorOf Actor;
        double X, Y;
        const char* Picture;
        int Pattern;
    };
    const Start starts[] = {
        {"Bird", &TFrame::Bird, 10, 10, "ptak", 0},         {"Spider1", &TFrame::Spider1, 415, 80, "spider", 0},
        {"Dropping", &TFrame::Dropping, 40, 10, "lampa", 0}, {"Star", &TFrame::Star, 640, 470, "star", 0},
        {"Tiger1", &TFrame::Tiger1, 10, 350, "tiger", 0},    {"Tiger2", &TFrame::Tiger2, -200, 340, "tiger", 1},
        {"Worm1", &TFrame::Worm1, 10, 340, "worm", 0},       {"Worm2", &TFrame::Worm2, 11, 345, "worm", 0},
        {"Worm3", &TFrame::Worm3, 10, 370, "worm", 0},       {"Spider2", &TFrame::Spider2, 115, 80, "spider", 0},
    };
    for (const Start& a : starts) {
        SCOPED_TRACE(a.Name);
        // Actor is a pointer to a member of TFrame, so each row picks its own actor's state out of
        // the one frame.
        const TActorState& actor = f.*a.Actor;
        EXPECT_EQ(actor.X, a.X);
        EXPECT_EQ(actor.Y, a.Y);
        EXPECT_EQ(actor.Picture, a.Picture);
        EXPECT_EQ(actor.Pattern, a.Pattern);
        EXPECT_TRUE(actor.Visible);
    }
}

TEST_F(EngineTest, NinthWormWarnsResetsAndSetsTheStarHunting) {
    // One worm short of the milestone: 8 + 1 = 9. Stage 3 and the cleared flag of stage 2 give the
    // reset something to undo; from starting values the check would prove nothing.
    G.WormsEaten = 8;
    G.Stage = 3;
    G.Worm1Alive[2] = 0;
    const TFrame f = EatWorm(*G.Worm1);
    EXPECT_EQ(f.Messages, TStrings{kWarning});
    EXPECT_EQ(f.Game.WormsEaten, 9);
    EXPECT_EQ(f.Game.StarHunting, 1);
    EXPECT_EQ(f.Game.WinCount, 0);
    ExpectPlayfieldReset(f);
    // The comparison is ordered. "koniec" belongs to the reset and "zdech" to the eaten worm, as
    // the loss without a worm shows by playing "koniec" alone.
    EXPECT_EQ(f.Sounds, (TStrings{"koniec", "zdech"}));
    // The hunt starts from (640, 470) in the same tick: the star steps after the bird.
    EXPECT_EQ(f.Star.X, 640 - 0.9);
    EXPECT_EQ(f.Star.Y, 470 - 0.9);

    const TFrame next = Tick();
    // EXPECT_EQ compares doubles exactly, so 0.9 is taken off twice to repeat the rounding of two
    // steps; 640 - 1.8 could differ in the last bit.
    EXPECT_EQ(next.Star.X, 640 - 0.9 - 0.9);
    EXPECT_EQ(next.Star.Y, 470 - 0.9 - 0.9);
    EXPECT_TRUE(next.Sounds.empty());

    // The warning belongs to the count of nine alone: the tenth worm brings no message and no
    // fresh reset of the hunt.
    const TFrame tenth = EatWorm(*G.Worm1);
    EXPECT_EQ(tenth.Game.WormsEaten, 10);
    EXPECT_TRUE(tenth.Messages.empty());
    EXPECT_EQ(tenth.Game.StarHunting, 1);
}

TEST_F(EngineTest, EighteenthWormWinsAndStopsTheStar) {
    G.WormsEaten = 17;
    G.StarHunting = 1;
    G.Stage = 2;
    // Away from its corner, so that finding the star at (640, 470) afterwards proves that the win
    // put it back.
    G.Star->X = 300;
    G.Star->Y = 200;
    const TFrame f = EatWorm(*G.Worm2);
    EXPECT_EQ(f.Messages, TStrings{WinMessage(1)});
    EXPECT_EQ(f.Game.WormsEaten, 0);
    EXPECT_EQ(f.Game.WinCount, 1);
    EXPECT_EQ(f.Game.StarHunting, 0);
    ExpectPlayfieldReset(f);
    EXPECT_EQ(f.Sounds, (TStrings{"koniec", "zdech"}));
    // The hunt is already off when the star's turn comes in this tick, so it stands at exactly
    // (640, 470), without the 0.9 step seen at the ninth worm.
    EXPECT_EQ(f.Star.X, 640);
    EXPECT_EQ(f.Star.Y, 470);

    const TFrame next = Tick();
    EXPECT_EQ(next.Star.X, 640);
    EXPECT_EQ(next.Star.Y, 470);

    // A second win without a loss in between counts on.
    G.WormsEaten = 17;
    G.StarHunting = 1;
    EXPECT_EQ(EatWorm(*G.Worm1).Messages, TStrings{WinMessage(2)});
}

TEST_F(EngineTest, WinCountWrapsToMinus128) {
    // One more win makes 128, which a signed byte holds as 128 - 256 = -128. The message must show
    // the wrapped value too.
    G.WinCount = 127;
    G.WormsEaten = 17;
    G.StarHunting = 1;
    const TFrame f = EatWorm(*G.Worm1);
    EXPECT_EQ(f.Messages, TStrings{WinMessage(-128)});
    EXPECT_EQ(f.Game.WinCount, -128);
}

TEST_F(EngineTest, LossInTheSecondHalfStartsOverSilentlyButForTheEndSound) {
    G.StarHunting = 1;
    G.WormsEaten = 12;
    G.WinCount = 3;
    G.Star->X = 300;
    G.Star->Y = 300;
    G.Stage = 2;
    // Spider1 keeps its X of 415, so its 40 by 41 box is centred at about (435, 220). The 90 by 88
    // bird at (390, 177) has its centre at (435, 221), which makes the hit certain, while the star
    // at (300, 300) stays clear of the bird.
    G.Spider1->Y = 200;
    G.Bird->X = 390;
    G.Bird->Y = 177;
    const TFrame f = Tick();
    EXPECT_TRUE(f.Messages.empty());
    EXPECT_EQ(f.Game.WormsEaten, 0);
    EXPECT_EQ(f.Game.WinCount, 0);
    EXPECT_EQ(f.Game.StarHunting, 0);
    ExpectPlayfieldReset(f);
    EXPECT_EQ(f.Sounds, TStrings{"koniec"});
    EXPECT_EQ(f.Star.X, 640);
    EXPECT_EQ(f.Star.Y, 470);

    // A further tick shows that the hunt has really ended: a star still hunting would leave its
    // corner.
    const TFrame next = Tick();
    EXPECT_EQ(next.Star.X, 640);
    EXPECT_EQ(next.Star.Y, 470);
}

TEST_F(EngineTest, LossDoesNotEndTheCollisionPass) {
    // The tiger is met first and loses the game; the worm, met later in the
    // same pass, is still eaten from the bird's new place at (10, 10).
    G.WormsEaten = 5;
    G.Tiger1->X = 0;
    G.Tiger1->Y = 60;
    G.Worm1->X = 40;
    G.Worm1->Y = 40;
    G.Bird->X = 10;
    G.Bird->Y = 40;
    const TFrame f = Tick();
    // The order shows in the count: the loss takes 5 to 0, then the worm makes it 1. A pass ended
    // by the loss would leave 0, and so would a worm eaten before it.
    EXPECT_EQ(f.Game.WormsEaten, 1);
    // This flag is cleared after the reset has set them all, which is why ExpectPlayfieldReset,
    // wanting a full set, does not fit here.
    EXPECT_EQ(f.Game.Worm1Alive[1], 0);
    EXPECT_EQ(f.Worm1.X, -40);
    EXPECT_EQ(f.Bird.X, 10);
    EXPECT_EQ(f.Bird.Y, 10);
    EXPECT_EQ(f.Sounds, (TStrings{"koniec", "zdech"}));
}

TEST_F(EngineTest, NewGameLeavesTheOtherActorsWhereTheyAre) {
    G.Stage = 3;
    G.WormsEaten = 4;
    G.WinCount = 2;
    G.StarHunting = 1;
    G.Worm3Alive[3] = 0;
    // The values from here on differ from the roster's, so an actor wrongly sent back to its start
    // would show.
    G.Tiger1->X = 123;
    G.Worm2->X = 321;
    G.Spider1Dir = -2;
    G.DroppingFalling = 1;
    G.Dropping->Y = 200;
    StartNewGame();
    // No tick runs after StartNewGame, so the frame holds its work alone, before any actor steps.
    const TFrame f = Now();
    EXPECT_EQ(f.Game.WormsEaten, 0);
    EXPECT_EQ(f.Game.WinCount, 0);
    EXPECT_EQ(f.Game.StarHunting, 0);
    ExpectPlayfieldReset(f);
    EXPECT_EQ(f.Star.X, 640);
    EXPECT_EQ(f.Star.Y, 470);
    EXPECT_EQ(f.Tiger1.X, 123);
    EXPECT_EQ(f.Worm2.X, 321);
    EXPECT_EQ(f.Game.Spider1Dir, -2);
    EXPECT_EQ(f.Game.DroppingFalling, 1);
    EXPECT_EQ(f.Dropping.Y, 200);

    // A new game is silent, and a dropping in the air keeps falling.
    const TFrame next = Tick();
    EXPECT_TRUE(next.Sounds.empty());
    EXPECT_EQ(next.Dropping.Y, 205);
}

}  // namespace
}  // namespace plumora::test
