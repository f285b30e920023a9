#include "worms.h"

#include "engine.h"

namespace plumora {

namespace {

struct TWormWalk {
    double NeverPresentX;  // on the stages without a flag
    double ParkedX;        // on a stage where it was eaten
    double UpperTurn;
    double LowerTurn;
};

constexpr TWormWalk kWorm1{0, -40, 300, 11};
constexpr TWormWalk kWorm2{-30, -50, 500, 200};
constexpr TWormWalk kWorm3{-50, -50, 500, 20};

// The worm moves first, then turns after passing a bound: it walks 2 px past
// each bound before coming back.
template <uint8_t FirstStage>
void WormStep(TImageSprite& worm, int moveCount, const TPresenceFlags<FirstStage>& flags,
              int8_t& dir, const TWormWalk& walk) {
    switch (PresenceOn(flags, GameState.Stage)) {
        case TStagePresence::NoStage:
            return;
        case TStagePresence::NeverPresent:
            worm.X = walk.NeverPresentX;
            return;
        case TStagePresence::Parked:
            worm.X = walk.ParkedX;
            return;
        case TStagePresence::Active:
            worm.TImageSprite::Step(moveCount);
            worm.PixelPrecise = true;
            worm.X = worm.X + dir;
            if (worm.X > walk.UpperTurn) dir = -2;
            if (worm.X < walk.LowerTurn) dir = 2;
            return;
    }
}

}  // namespace

void TMySprite7::Step(int moveCount) {
    WormStep(*this, moveCount, GameState.Worm1Alive, GameState.Worm1Dir, kWorm1);
}

void TMySprite8::Step(int moveCount) {
    WormStep(*this, moveCount, GameState.Worm2Alive, GameState.Worm2Dir, kWorm2);
}

void TMySprite9::Step(int moveCount) {
    WormStep(*this, moveCount, GameState.Worm3Alive, GameState.Worm3Dir, kWorm3);
}

}  // namespace plumora
