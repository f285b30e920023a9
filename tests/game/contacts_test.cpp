// Every kind of contact for every actor: the bird's and the dropping's
// Collide called with each of the ten actors on each stage, and the whole
// rule state compared with what the contact should leave.
#include <string>

#include "rules_fixture.h"

namespace plumora::test {
namespace {

// What a contact does to the state before it, on a stage.
using TEffect = void (*)(TFrame& want, uint8_t stage);

// One row of a contact table: who is met, how the expected state differs from the one before, and
// whether the cursor is moved once.
struct TContact {
    const char* Name;
    TActorOf Other;
    TEffect Effect;  // none: the contact changes nothing
    bool ParksCursor;
};

// The order must match the names array in ExpectSameRuleState, which is read with the same index;
// otherwise a failure is reported under the wrong actor.
const TActorOf kAllActors[] = {&TFrame::Bird,   &TFrame::Spider1, &TFrame::Dropping, &TFrame::Star,
                               &TFrame::Tiger1, &TFrame::Tiger2,  &TFrame::Worm1,    &TFrame::Worm2,
                               &TFrame::Worm3,  &TFrame::Spider2};

// What losing leaves behind, whatever the stage. The presence flags are copied from AllPresent()
// one by one instead of replacing the whole state, so that fields a loss does not touch, such as
// DroppingFalling, keep their earlier value and are still compared.
void Lose(TFrame& want, uint8_t) {
    TGameState& g = want.Game;
    TGameState all = AllPresent();
    g.Spider1Alive = all.Spider1Alive;
    g.Spider2Alive = all.Spider2Alive;
    g.Tiger1Alive = all.Tiger1Alive;
    g.Tiger2Alive = all.Tiger2Alive;
    g.Worm1Alive = all.Worm1Alive;
    g.Worm2Alive = all.Worm2Alive;
    g.Worm3Alive = all.Worm3Alive;
    g.Stage = 1;
    g.PlayEndSound = 1;
    g.WinCount = 0;
    g.WormsEaten = 0;
    g.StarHunting = 0;
    want.Bird.X = 10;
    want.Bird.Y = 10;
    want.Star.X = 640;
    want.Star.Y = 470;
}

// The worm and its parking place are template arguments because TEffect is a plain function
// pointer and cannot carry data of its own. The places are those right after Collide; a whole tick
// also runs the worm's own step, which may move it again.
template <TActorOf Worm, int ParkX>
void Eat(TFrame& want, uint8_t stage) {
    TGameState& g = want.Game;
    g.PlayEatSound = 1;
    // Counted on every stage, also where the worm is never present: the 12 of SetUpMidGame becomes
    // 13.
    g.WormsEaten = int8_t(g.WormsEaten + 1);
    (want.*Worm).X = ParkX;
    if (Worm == &TFrame::Worm1) g.Worm1Alive.Clear(stage);
    if (Worm == &TFrame::Worm2) g.Worm2Alive.Clear(stage);
    if (Worm == &TFrame::Worm3) g.Worm3Alive.Clear(stage);
}

void HitSpider1(TFrame& want, uint8_t stage) {
    want.Game.PlayEatSound = 1;
    want.Game.Spider1Alive.Clear(stage);
    want.Spider1.Y = 450;
}
// On stage 1 the spider keeps its place as well as its flags, so its Y must still be the 160 of
// SetUpMidGame.
void HitSpider2(TFrame& want, uint8_t stage) {
    want.Game.PlayEatSound = 1;
    if (stage == 1) return;  // never present there: only heard
    want.Game.Spider2Alive.Clear(stage);
    want.Spider2.Y = 450;
}
void HitTiger1(TFrame& want, uint8_t stage) {
    want.Game.PlayEatSound = 1;
    want.Game.Tiger1Alive.Clear(stage);
    want.Tiger1.X = -200;
}
// Like Spider2, Tiger2 is only heard on stage 1: it stays at X 420 there and goes to -400 on the
// other stages.
void HitTiger2(TFrame& want, uint8_t stage) {
    want.Game.PlayEatSound = 1;
    if (stage == 1) return;
    want.Game.Tiger2Alive.Clear(stage);
    want.Tiger2.X = -400;
}

// Compares the rules' fields, the presence flags, the timer and each actor's position. Pictures
// and visibility are not part of the comparison.
void ExpectSameRuleState(const TFrame& got, const TFrame& want) {
    const TGameState& g = got.Game;
    const TGameState& w = want.Game;
    EXPECT_EQ(g.Stage, w.Stage);
    EXPECT_EQ(g.WormsEaten, w.WormsEaten);
    EXPECT_EQ(g.WinCount, w.WinCount);
    EXPECT_EQ(g.StarHunting, w.StarHunting);
    EXPECT_EQ(g.DroppingFalling, w.DroppingFalling);
    EXPECT_EQ(g.PlayEndSound, w.PlayEndSound);
    EXPECT_EQ(g.PlayEatSound, w.PlayEatSound);
    EXPECT_TRUE(SameFlags(g, w));
    EXPECT_EQ(got.TimerEnabled, want.TimerEnabled);
    const char* names[] = {"Bird",   "Spider1", "Dropping", "Star",  "Tiger1",
                           "Tiger2", "Worm1",   "Worm2",    "Worm3", "Spider2"};
    for (size_t i = 0; i < std::size(kAllActors); ++i) {
        EXPECT_EQ((got.*kAllActors[i]).X, (want.*kAllActors[i]).X) << names[i];
        EXPECT_EQ((got.*kAllActors[i]).Y, (want.*kAllActors[i]).Y) << names[i];
    }
}

class ContactsTest : public RulesFixture {
protected:
    // Mid-game, second half, on `stage`, nobody touching anybody, flags all
    // set but the ones of another stage so that a reset shows.
    void SetUpMidGame(uint8_t stage) {
        // Each contact starts afresh, because the one before may have changed the stage, the flags
        // and the places.
        StartNewGame();
        G.Stage = stage;
        // None of these counters is 0, so that a loss, which sets them to 0, can be told from a
        // contact that leaves them alone.
        G.WormsEaten = 12;
        G.WinCount = 2;
        G.StarHunting = 1;
        // The cleared flag never belongs to the stage under test: stage 4 normally, stage 3 when
        // testing stage 4. A loss must set it again, and other contacts must leave it at 0.
        G.Worm1Alive[stage == 4 ? 3 : 4] = 0;
        G.Tiger1Alive[stage == 4 ? 3 : 4] = 0;
        G.Bird->X = 300;
        G.Bird->Y = 200;
        G.Star->X = 100;
        G.Star->Y = 100;
        G.Worm1->X = 120;
        G.Worm2->X = 220;
        G.Worm3->X = 320;
        G.Tiger1->X = 20;
        G.Tiger2->X = 420;
        G.Spider1->Y = 150;
        G.Spider2->Y = 160;
    }

    // Takes a snapshot, applies the expected effect to that copy, then makes the real contact and
    // compares the two. Collide is called directly, so the actors need not overlap and no step
    // moves anybody in between.
    void Check(TSprite& collider, const TContact& c) {
        for (uint8_t stage = 1; stage <= 4; ++stage) {
            SCOPED_TRACE(std::string(c.Name) + " on stage " + std::to_string(stage));
            SetUpMidGame(stage);
            TFrame want = Now();
            // Without an effect the snapshot stays as it is, so the contact must change nothing at
            // all.
            if (c.Effect) c.Effect(want, stage);
            const size_t cursorMoves = Host.CursorMoves.size();
            bool done = false;
            collider.Collide(&Host.SpriteOf(c.Other), done);
            EXPECT_FALSE(done);  // the pass always goes on
            ExpectSameRuleState(Now(), want);
            EXPECT_EQ(Host.CursorMoves.size() - cursorMoves, c.ParksCursor ? 1u : 0u);
            EXPECT_TRUE(Host.Messages.empty());
        }
    }
};

// Spiders, tigers and the star cost the game and move the cursor; worms are eaten. Worm3 is parked
// at -50, the other two at -40.
TEST_F(ContactsTest, BirdMeetingEachActor) {
    const TContact contacts[] = {
        {"Bird", &TFrame::Bird, nullptr, false},
        {"Spider1", &TFrame::Spider1, Lose, true},
        {"Dropping", &TFrame::Dropping, nullptr, false},
        {"Star", &TFrame::Star, Lose, true},
        {"Tiger1", &TFrame::Tiger1, Lose, true},
        {"Tiger2", &TFrame::Tiger2, Lose, true},
        {"Worm1", &TFrame::Worm1, Eat<&TFrame::Worm1, -40>, false},
        {"Worm2", &TFrame::Worm2, Eat<&TFrame::Worm2, -40>, false},
        {"Worm3", &TFrame::Worm3, Eat<&TFrame::Worm3, -50>, false},
        {"Spider2", &TFrame::Spider2, Lose, true},
    };
    for (const TContact& c : contacts) Check(*G.Bird, c);
}

// The dropping takes out spiders and tigers only; it passes the star and the worms without effect,
// and no contact of its own moves the cursor.
TEST_F(ContactsTest, DroppingMeetingEachActor) {
    const TContact contacts[] = {
        {"Bird", &TFrame::Bird, nullptr, false},
        {"Spider1", &TFrame::Spider1, HitSpider1, false},
        {"Dropping", &TFrame::Dropping, nullptr, false},
        {"Star", &TFrame::Star, nullptr, false},
        {"Tiger1", &TFrame::Tiger1, HitTiger1, false},
        {"Tiger2", &TFrame::Tiger2, HitTiger2, false},
        {"Worm1", &TFrame::Worm1, nullptr, false},
        {"Worm2", &TFrame::Worm2, nullptr, false},
        {"Worm3", &TFrame::Worm3, nullptr, false},
        {"Spider2", &TFrame::Spider2, HitSpider2, false},
    };
    for (const TContact& c : contacts) Check(*G.Dropping, c);
}

TEST_F(ContactsTest, OtherActorsReactToNothing) {
    // Only the bird and the dropping have contact rules; a tiger's own
    // collision pass, for one, has no effect.
    const TActorOf others[] = {&TFrame::Spider1, &TFrame::Star,  &TFrame::Tiger1, &TFrame::Tiger2,
                               &TFrame::Worm1,   &TFrame::Worm2, &TFrame::Worm3,  &TFrame::Spider2};
    for (TActorOf collider : others) {
        for (TActorOf other : kAllActors) {
            // Set up again for each of the 80 pairs, so that a change made by one pair cannot hide
            // in the snapshot of the next. Stage 2 is one where Spider2 and Tiger2 can be taken
            // out, unlike stage 1.
            SetUpMidGame(2);
            const TFrame want = Now();
            bool done = false;
            Host.SpriteOf(collider).Collide(&Host.SpriteOf(other), done);
            ExpectSameRuleState(Now(), want);
        }
    }
}

}  // namespace
}  // namespace plumora::test
