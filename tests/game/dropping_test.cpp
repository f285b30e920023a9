// The dropping: riding, falling, landing, and what it takes out.
#include <string>
#include <vector>

#include "rules_fixture.h"

namespace plumora::test {
namespace {

using DroppingTest = RulesFixture;
using TStrings = std::vector<std::string>;

TEST_F(DroppingTest, RidesHiddenUnderTheBird) {
    const TFrame f = Tick();
    EXPECT_EQ(f.Dropping.X, 50);
    EXPECT_EQ(f.Dropping.Y, 60);
    EXPECT_FALSE(f.Dropping.Visible);
    EXPECT_EQ(f.Game.DroppingFalling, 0);
}

TEST_F(DroppingTest, LandsOnThe85thFallingStepAt485) {
    Tick();  // riding at Y 60 under the bird at Y 10
    const TFrame fired = Tick(Key::Fire);
    EXPECT_EQ(fired.Game.DroppingFalling, 1);
    EXPECT_EQ(fired.Dropping.Y, 65);
    EXPECT_TRUE(fired.Dropping.Visible);

    const auto falling = Ticks(84);
    EXPECT_EQ(falling[82].Dropping.Y, 480);  // 84th falling step: not yet past 480
    EXPECT_EQ(falling[82].Game.DroppingFalling, 1);
    EXPECT_TRUE(falling[82].Sounds.empty());

    const TFrame& landed = falling[83];  // the 85th falling step reaches 485
    EXPECT_EQ(landed.Game.DroppingFalling, 0);
    EXPECT_EQ(landed.Dropping.Y, 60);
    EXPECT_TRUE(landed.Dropping.Visible);  // drawn once at its riding place
    EXPECT_EQ(landed.Sounds, TStrings{"stuk"});

    EXPECT_FALSE(Tick().Dropping.Visible);
}

TEST_F(DroppingTest, LandsOnlyPast480) {
    struct Case {
        double Y;
        bool Lands;
    };
    // From 475 the step reaches 480, on the ground line: still falling.
    for (const Case c : {Case{475.5, true}, Case{475, false}, Case{470, false}}) {
        SCOPED_TRACE(c.Y);
        G.DroppingFalling = 1;
        G.Dropping->Y = c.Y;
        const TFrame f = Tick();
        EXPECT_EQ(f.Game.DroppingFalling, c.Lands ? 0 : 1);
        EXPECT_EQ(f.Dropping.Y, c.Lands ? 60 : c.Y + 5);
        EXPECT_EQ(f.Sounds, c.Lands ? TStrings{"stuk"} : TStrings{});
        G.DroppingFalling = 0;
        Tick();
    }
}

TEST_F(DroppingTest, FollowsTheBirdSidewaysAndIgnoresASecondFire) {
    G.DroppingFalling = 1;
    G.Dropping->Y = 100;
    const TFrame f = Tick(Key::Right | Key::Fire);
    EXPECT_EQ(f.Dropping.X, 53);
    EXPECT_EQ(f.Dropping.Y, 105);
}

struct HitCase {
    const char* Name;
    uint8_t Stage;
    void (*Place)(TGameState&);  // the target under the falling dropping
    void (*Cleared)(TGameState&);
    TActorOf Target;
    TCoordinate Axis;
    double Want;
};

TEST_F(DroppingTest, TakesSpidersAndTigersOutOfTheCurrentStage) {
    // The bird stays at the top; the dropping falls at Bird.X + 40. Spider1
    // steps before the dropping (so it is met 2 px further), the others after.
    auto spider1 = [](TGameState& g) {
        g.Bird->X = 375;
        g.Spider1->Y = 200;
        g.Spider1Dir = 2;
        g.Dropping->Y = 197;
    };
    auto spider2 = [](TGameState& g) {
        g.Bird->X = 75;
        g.Spider2->Y = 200;
        g.Spider2Dir = 2;
        g.Dropping->Y = 195;
    };
    auto tiger1 = [](TGameState& g) {
        g.Bird->X = 200;
        g.Tiger1->X = 202;
        g.Dropping->Y = 352;
    };
    auto tiger2 = [](TGameState& g) {
        g.Bird->X = 200;
        g.Tiger2->X = 202;
        g.Tiger1->X = -100;
        g.Dropping->Y = 342;
    };
    const HitCase cases[] = {
        {"Spider1 on stage 1", 1, spider1, [](TGameState& g) { g.Spider1Alive.Clear(1); }, &TFrame::Spider1,
         &TActorState::Y, 450},
        {"Spider1 on stage 3", 3, spider1, [](TGameState& g) { g.Spider1Alive.Clear(3); }, &TFrame::Spider1,
         &TActorState::Y, 450},
        {"Spider2 on stage 2", 2, spider2, [](TGameState& g) { g.Spider2Alive.Clear(2); }, &TFrame::Spider2,
         &TActorState::Y, 450},
        {"Tiger1 on stage 1", 1, tiger1, [](TGameState& g) { g.Tiger1Alive.Clear(1); }, &TFrame::Tiger1,
         &TActorState::X, -300},
        {"Tiger2 on stage 4", 4, tiger2, [](TGameState& g) { g.Tiger2Alive.Clear(4); }, &TFrame::Tiger2,
         &TActorState::X, -300},
        {"Tiger2 on stage 1 is only heard", 1, tiger2, nullptr, &TFrame::Tiger2, &TActorState::X, -200},
        {"Spider2 on stage 1 is only heard", 1, spider2, nullptr, &TFrame::Spider2, &TActorState::Y, 450},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.Name);
        StartNewGame();
        G.Stage = c.Stage;
        G.Bird->Y = 0;
        G.DroppingFalling = 1;
        c.Place(G);
        const TFrame f = Tick();
        EXPECT_EQ(f.Sounds, TStrings{"zdech"});
        EXPECT_EQ(f.Game.DroppingFalling, 1);  // falls on after a hit
        ExpectFlagsAllBut(f, c.Cleared);
        EXPECT_EQ(f.*c.Target.*c.Axis, c.Want);
    }
}

TEST_F(DroppingTest, OneDroppingTakesOutTwoActorsOnItsWay) {
    // Spider1 and Tiger1 both under the falling dropping in one tick.
    G.Bird->X = 375;
    G.Bird->Y = 0;
    G.Spider1->Y = 346;
    G.Spider1Dir = -2;
    G.Tiger1->X = 377;
    G.DroppingFalling = 1;
    G.Dropping->Y = 352;
    const TFrame f = Tick();
    ExpectFlagsAllBut(f, [](TGameState& g) {
        g.Spider1Alive.Clear(1);
        g.Tiger1Alive.Clear(1);
    });
    EXPECT_EQ(f.Game.DroppingFalling, 1);
    EXPECT_EQ(f.Sounds, TStrings{"zdech"});
}

}  // namespace
}  // namespace plumora::test
