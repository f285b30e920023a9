#include "dropping.h"

#include "actors.h"
#include "engine.h"
#include "game_host.h"

namespace plumora {

namespace {

constexpr double kRideOffsetX = 40;
constexpr double kRideOffsetY = 50;
constexpr double kFallPerStep = 5;
constexpr double kGroundY = 480;
constexpr double kHitSpiderY = 450;

}  // namespace

void TMySprite3::Step(int moveCount) {
    TGameState& g = GameState;
    if (g.DroppingFalling == 1) {
        Visible = true;
        TImageSprite::Step(moveCount);
        PixelPrecise = true;
        Y = Y + kFallPerStep;
        if (Y > kGroundY) {
            Y = g.Bird->Y + kRideOffsetY;
            g.DroppingFalling = 0;
            // The landing is heard at once, not queued to the end of the tick.
            Form1->DXWaveList1().FindWave("stuk").PlayWave(false);
        }
        X = g.Bird->X + kRideOffsetX;
        CheckCollisions();
    } else {
        X = g.Bird->X + kRideOffsetX;
        Y = g.Bird->Y + kRideOffsetY;
        Visible = false;
    }
}

// Every hit is heard; the actor is taken out only on a stage where it has a
// presence flag. The dropping falls on after a hit.
void TMySprite3::Collide(TSprite* other, bool& /*done*/) {
    TGameState& g = GameState;
    const uint8_t s = g.Stage;
    if (dynamic_cast<TSpider1*>(other)) {
        g.PlayEatSound = 1;
        if (g.Spider1Alive.Exists(s)) {
            g.Spider1Alive.Clear(s);
            g.Spider1->Y = kHitSpiderY;
        }
    }
    if (dynamic_cast<TTiger1*>(other)) {
        g.PlayEatSound = 1;
        if (g.Tiger1Alive.Exists(s)) {
            g.Tiger1->X = -200;
            g.Tiger1Alive.Clear(s);
        }
    }
    if (dynamic_cast<TTiger2*>(other)) {
        g.PlayEatSound = 1;
        if (g.Tiger2Alive.Exists(s)) {
            g.Tiger2->X = -400;
            g.Tiger2Alive.Clear(s);
        }
    }
    if (dynamic_cast<TSpider2*>(other)) {
        g.PlayEatSound = 1;
        if (g.Spider2Alive.Exists(s)) {
            g.Spider2Alive.Clear(s);
            g.Spider2->Y = kHitSpiderY;
        }
    }
}

}  // namespace plumora
