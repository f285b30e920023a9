#include "tigers.h"

#include "engine.h"

namespace plumora {

namespace {

constexpr double kWalkPerStep = 2;
constexpr double kWrapAfterX = 640;
// Where a tiger waits on a stage whose flag was cleared by a hit.
constexpr double kParkedX = -300;

template <uint8_t FirstStage>
void TigerStep(TImageSprite& tiger, int moveCount, const TPresenceFlags<FirstStage>& flags,
               double neverPresentX, double wrapToX) {
    switch (PresenceOn(flags, GameState.Stage)) {
        case TStagePresence::NoStage:
            return;
        case TStagePresence::NeverPresent:
            tiger.X = neverPresentX;
            return;
        case TStagePresence::Parked:
            tiger.X = kParkedX;
            return;
        case TStagePresence::Active:
            tiger.TImageSprite::Step(moveCount);
            tiger.PixelPrecise = true;
            tiger.X = tiger.X + kWalkPerStep;
            if (tiger.X > kWrapAfterX) tiger.X = wrapToX;
            // The tigers react to nothing; the bird meets them in its own pass.
            tiger.CheckCollisions();
            return;
    }
}

}  // namespace

void TMySprite5::Step(int moveCount) {
    TigerStep(*this, moveCount, GameState.Tiger1Alive, /*never present*/ 0, /*wrap to*/ -100);
}

void TMySprite6::Step(int moveCount) {
    TigerStep(*this, moveCount, GameState.Tiger2Alive, /*never present*/ -200, /*wrap to*/ -200);
}

}  // namespace plumora
