// FormCreate: the start directions and the ten actors of the game.
#include "actors.h"
#include "engine.h"
#include "game_handlers.h"
#include "game_host.h"
#include "dx_sprite_engine.h"

namespace plumora {

namespace {

struct TAnimation {
    int32_t FrameCount;
    double FrameSpeed;
    int32_t FrameStart;
};

// Size, animation and start position of an animated actor, set in this order.
void Configure(TImageSprite& actor, int32_t width, int32_t height, const TAnimation& anim, double x,
               double y) {
    actor.Width = width;
    actor.Height = height;
    actor.FrameCount = anim.FrameCount;
    actor.FrameLoop = true;
    actor.FrameSpeed = anim.FrameSpeed;
    actor.FrameStart = anim.FrameStart;
    actor.X = x;
    actor.Y = y;
}

// Actors are owned by the sprite tree: each is made with the engine as its
// parent and destroyed with it.
template <typename TActor>
TActor* MakeActor(const char* picture) {
    auto* actor = new TActor(Form1->DXSpriteEngine1().Engine());
    actor->Picture = &Form1->DXImageList1().FindImage(picture);
    return actor;
}

}  // namespace

void FormCreate() {
    TGameState& g = GameState;
    g.Spider1Dir = 2;
    g.StarDirX = 1;
    g.StarDirY = 1;
    g.Worm1Dir = 2;
    g.Worm2Dir = 2;
    g.Worm3Dir = 2;
    g.DroppingFalling = 0;
    // Spider2Dir keeps 0: the second spider finds its direction in its own Step.

    g.Bird = MakeActor<TMySprite>("ptak");
    Configure(*g.Bird, 90, 88, {3, 0.2, 0}, 10, 10);

    g.Spider1 = MakeActor<TMySprite2>("spider");
    Configure(*g.Spider1, 40, 41, {2, 0.2, 0}, 415, 80);

    // The dropping takes the spider's pattern size for its bounds (its own
    // image is 16 x 16, drawn centred) and never animates.
    g.Dropping = MakeActor<TMySprite3>("lampa");
    g.Dropping->Width = g.Spider1->Picture->ImageWidth();
    g.Dropping->Height = g.Spider1->Picture->ImageHeight();
    g.Dropping->X = 40;
    g.Dropping->Y = 10;

    // The star's height also comes from the spider's picture: bounds 50 x 41
    // around its 50 x 50 patterns.
    g.Star = MakeActor<TMySprite4>("star");
    g.Star->Height = g.Spider1->Picture->ImageHeight();
    g.Star->Width = 50;
    g.Star->FrameCount = 6;
    g.Star->FrameLoop = true;
    g.Star->FrameSpeed = 0.4;
    g.Star->FrameStart = 0;
    g.Star->X = 640;
    g.Star->Y = 470;

    g.Tiger1 = MakeActor<TMySprite5>("tiger");
    Configure(*g.Tiger1, 117, 56, {16, 0.2, 0}, 10, 350);

    g.Tiger2 = MakeActor<TMySprite6>("tiger");
    Configure(*g.Tiger2, 117, 56, {15, 0.2, 1}, -200, 340);

    g.Worm1 = MakeActor<TMySprite7>("worm");
    Configure(*g.Worm1, 32, 32, {3, 0.2, 0}, 10, 340);

    g.Worm2 = MakeActor<TMySprite8>("worm");
    Configure(*g.Worm2, 32, 32, {3, 0.2, 0}, 11, 345);

    g.Worm3 = MakeActor<TMySprite9>("worm");
    Configure(*g.Worm3, 32, 32, {3, 0.2, 0}, 10, 370);

    g.Spider2 = MakeActor<TMySprite10>("spider");
    Configure(*g.Spider2, 40, 41, {2, 0.2, 0}, 115, 80);

    StartNewGame();
}

}  // namespace plumora
