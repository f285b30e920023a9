#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "rules_host.h"

namespace plumora::test {

// The lowest and the highest value of one coordinate of an actor over frames.
struct TSpan {
    double Low = 1e9;
    double High = -1e9;
};
using TCoordinate = double TActorState::*;
inline TSpan SpanOf(const std::vector<TFrame>& frames, TActorOf actor, TCoordinate coordinate) {
    TSpan span;
    for (const TFrame& f : frames) {
        span.Low = std::min(span.Low, f.*actor.*coordinate);
        span.High = std::max(span.High, f.*actor.*coordinate);
    }
    return span;
}

// An actor that walks to and fro, and the band it should cover on a stage.
struct TBandCase {
    const char* Name;
    TActorOf Actor;
    uint8_t Stage;
    double Low;
    double High;
};

// An actor one step from a turning point: where it stands, its direction,
// and the direction the step should leave.
struct TTurnCase {
    const char* Name;
    TActorOf Actor;
    uint8_t Stage;
    double At;
    int8_t Dir;
    int8_t WantDir;
};

// A rule scenario on the windowless host: the real rules, sprite engine and
// catalogue, driven tick by tick with held keys; GameState read and written
// directly.
class RulesFixture : public ::testing::Test {
protected:
    TRulesHost Host;
    TGameState& G = GameState;

    TFrame Tick(unsigned keys = Key::None) { return Host.Tick(keys); }
    std::vector<TFrame> Ticks(int n, unsigned keys = Key::None) { return Host.Ticks(n, keys); }
    TFrame Now() { return Host.Now(); }

    // The band an actor covers on a stage: a new game on that stage, 300
    // ticks to bring the actor into its band from wherever it was, then its
    // span over 600 ticks.
    TSpan BandOnStage(uint8_t stage, TActorOf actor, TCoordinate coordinate) {
        StartNewGame();
        G.Stage = stage;
        Ticks(300);
        return SpanOf(Ticks(600), actor, coordinate);
    }

    // Puts the bird right over a worm (the worm first moved to X 200, the
    // tigers sent off to the left, where they need many ticks to come back)
    // and runs one tick: the bird's pass finds the worm before the worm moves.
    TFrame EatWorm(TImageSprite& worm) {
        worm.X = 200;
        G.Tiger1->X = -100;
        G.Tiger2->X = -200;
        G.Bird->X = 200 - 29;
        G.Bird->Y = worm.Y - 28;
        return Tick();
    }

    // The direction byte of a spider or a worm.
    int8_t& DirOf(TActorOf actor) {
        if (actor == &TFrame::Spider1) return G.Spider1Dir;
        if (actor == &TFrame::Spider2) return G.Spider2Dir;
        if (actor == &TFrame::Worm1) return G.Worm1Dir;
        if (actor == &TFrame::Worm2) return G.Worm2Dir;
        return G.Worm3Dir;
    }

    // Each case's one step along the axis: the actor moves by its direction
    // and turns, or not. The bird waits at the top, out of everyone's way.
    void ExpectTurns(std::span<const TTurnCase> cases, TCoordinate axis) {
        for (const TTurnCase& c : cases) {
            SCOPED_TRACE(c.Name);
            StartNewGame();
            G.Stage = c.Stage;
            G.Bird->X = 250;
            G.Bird->Y = 0;
            TImageSprite& actor = Host.SpriteOf(c.Actor);
            (axis == &TActorState::X ? actor.X : actor.Y) = c.At;
            DirOf(c.Actor) = c.Dir;
            const TFrame f = Tick();
            EXPECT_EQ(f.*c.Actor.*axis, c.At + c.Dir);
            EXPECT_EQ(DirOf(c.Actor), c.WantDir);
        }
    }

    // Takes the bird over the right edge to the next stage with the Right key.
    TFrame WalkRight() {
        G.Bird->X = 549;
        G.Bird->Y = 10;
        return Tick(Key::Right);
    }
};

// Expects every presence flag of the frame set but those that `clear`
// clears from a full set.
inline void ExpectFlagsAllBut(const TFrame& f, void (*clear)(TGameState&)) {
    TGameState want = AllPresent();
    if (clear) clear(want);
    EXPECT_TRUE(SameFlags(f.Game, want));
}

}  // namespace plumora::test
