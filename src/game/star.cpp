#include "star.h"

#include "bird.h"
#include "engine.h"

namespace plumora {

namespace {

constexpr double kSpeed = 0.9;
// The star heads for the point this far right of and below the bird's corner.
constexpr double kTargetOffset = 40;

// Turns towards the target; an exact match keeps the direction.
void AimAt(double target, double position, int8_t& dir) {
    if (target < position) dir = -1;
    if (target > position) dir = 1;
}

}  // namespace

void TMySprite4::Step(int moveCount) {
    TGameState& g = GameState;
    if (g.StarHunting != 1) return;
    TImageSprite::Step(moveCount);
    PixelPrecise = true;
    AimAt(g.Bird->X + kTargetOffset, X, g.StarDirX);
    X = X + g.StarDirX * kSpeed * moveCount;
    AimAt(g.Bird->Y + kTargetOffset, Y, g.StarDirY);
    Y = Y + g.StarDirY * kSpeed * moveCount;
}

}  // namespace plumora
