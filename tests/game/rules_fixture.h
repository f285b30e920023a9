#pragma once

#include <gtest/gtest.h>

#include <algorithm>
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
