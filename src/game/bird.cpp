#include "bird.h"

#include "actors.h"
#include "engine.h"

namespace plumora {

namespace {

// Eating a worm: the sound, the counter, the worm off to the left, its flag
// of the current stage (where it has one) cleared, then the milestones.
template <typename TFlags>
void EatWorm(TImageSprite& worm, double parkX, TFlags& flags) {
    TGameState& g = GameState;
    g.PlayEatSound = 1;
    g.WormsEaten = static_cast<int8_t>(g.WormsEaten + 1);
    worm.X = parkX;
    flags.Clear(g.Stage);
    CheckMilestone();
}

}  // namespace

void TMySprite::Step(int moveCount) {
    TImageSprite::Step(moveCount);
    PixelPrecise = true;

    TGameState& g = GameState;
    // Right edge: in at the left of the next stage; stage 4 takes the bird
    // back in at its own left edge.
    if (X >= double(641 - Width)) {
        ParkCursor();
        X = 0;
        if (g.Stage == 3) g.Stage = 4;
        if (g.Stage == 2) g.Stage = 3;
        if (g.Stage == 1) g.Stage = 2;
    }
    // Left edge: stage 1 holds the bird; later stages lead back one stage,
    // coming in at X 500.
    if (X <= -1) {
        if (g.Stage == 1) {
            X = 0;
        } else {
            X = 500;
            if (g.Stage == 2) g.Stage = 1;
            if (g.Stage == 3) g.Stage = 2;
            if (g.Stage == 4) g.Stage = 3;
        }
    }
    if (Y >= double(431 - Height)) Y = double(430 - Height);
    if (Y <= -1) Y = 0;

    CheckCollisions();
}

// Each test stands alone; a loss or a milestone does not end the pass.
void TMySprite::Collide(TSprite* other, bool& /*done*/) {
    TGameState& g = GameState;
    if (dynamic_cast<TSpider1*>(other)) LoseGame();
    if (dynamic_cast<TStar*>(other)) LoseGame();
    if (dynamic_cast<TTiger1*>(other)) LoseGame();
    if (dynamic_cast<TTiger2*>(other)) LoseGame();
    if (auto* worm = dynamic_cast<TWorm1*>(other)) EatWorm(*worm, -40, g.Worm1Alive);
    if (auto* worm = dynamic_cast<TWorm2*>(other)) EatWorm(*worm, -40, g.Worm2Alive);
    if (auto* worm = dynamic_cast<TWorm3*>(other)) EatWorm(*worm, -50, g.Worm3Alive);
    if (dynamic_cast<TSpider2*>(other)) LoseGame();
}

}  // namespace plumora
