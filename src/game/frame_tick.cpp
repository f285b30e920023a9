// FrameTick (DXTimer1Timer): one frame of the game.
#include <string>

#include "actors.h"
#include "engine.h"
#include "game_handlers.h"
#include "game_host.h"
#include "canvas.h"
#include "dx_sprite_engine.h"
#include "surface_changes.h"

namespace plumora {

namespace {

constexpr double kBirdStep = 3;

// Image index of each stage's background ("back", "back2", "back3", "back4").
constexpr int kBackgroundOfStage1 = 0;
constexpr int kBackgroundOfStage2 = 5;
constexpr int kBackgroundOfStage3 = 7;
constexpr int kBackgroundOfStage4 = 12;
constexpr int kWormIconImage = 9;

void DrawBackground(TDXImageList& images, TDirectDrawSurface* surface) {
    const uint8_t stage = GameState.Stage;
    if (stage == 1) images.ImageAt(kBackgroundOfStage1).DrawImage(surface, 0, 0, 0);
    if (stage == 2) images.ImageAt(kBackgroundOfStage2).DrawImage(surface, 0, 0, 0);
    if (stage == 3) images.ImageAt(kBackgroundOfStage3).DrawImage(surface, 0, 0, 0);
    if (stage == 4) images.ImageAt(kBackgroundOfStage4).DrawImage(surface, 0, 0, 0);
}

// Pictures follow the direction the previous tick's Steps left.
void ChoosePicturesByDirection(TDXImageList& images) {
    TGameState& g = GameState;
    auto pick = [&images](int8_t dir, const char* whenTwo, const char* otherwise) {
        return &images.FindImage(dir == 2 ? whenTwo : otherwise);
    };
    g.Worm1->Picture = pick(g.Worm1Dir, "worm", "worm2");
    g.Worm2->Picture = pick(g.Worm2Dir, "worm", "worm2");
    g.Worm3->Picture = pick(g.Worm3Dir, "worm", "worm2");
    g.Spider1->Picture = pick(g.Spider1Dir, "spider2", "spider");
    g.Spider2->Picture = pick(g.Spider2Dir, "spider2", "spider");
}

// Where the counter stands: the icon at (w - 80, 10) and the count's cell,
// 35 high, from (w - 40, 10); the two digits, a little under 40 wide, leave
// room to spare in 80.
TRect CounterArea(int w, const TPictureCollectionItem& icon) {
    return UnionOf(Bounds(w - 80, 10, icon.ImageWidth(), icon.ImageHeight()), Bounds(w - 40, 10, 80, 35));
}

}  // namespace

void DrawWormCounter(TDXDraw& draw, TDXImageList& images) {
    const int w = Form1->WindowBounds().Width();
    // Drawn anew each frame, sent to the screen only when it looks different.
    draw.SetSteadyArea(CounterArea(w, images.ImageAt(kWormIconImage)));
    images.ImageAt(kWormIconImage).DrawImage(draw.Surface(), w - 80, 10, 0);
    if (!draw.Initialized()) return;  // no canvas while the display is down
    TCanvas& canvas = draw.SurfaceCanvas();
    canvas.Font.Height = 35;
    canvas.Font.Color = clRed;
    canvas.Brush.Style = bsClear;
    canvas.TextOut(w - 40, 10, std::to_string(int{GameState.WormsEaten}));
    draw.ReleaseCanvas();
}

namespace {

// The polled directions move the bird by 3 px each; the edge rules come in
// its Step. Fire starts the dropping.
void ApplyInput(TDXInput& input, TDXImageList& images) {
    TGameState& g = GameState;
    input.PollInput();
    const TDXInputStates states = input.InputStates();
    if (states & StateLeft) {
        g.Bird->X = g.Bird->X - kBirdStep;
        g.Bird->Picture = &images.FindImage("ptak2");
    }
    if (states & StateRight) {
        g.Bird->X = g.Bird->X + kBirdStep;
        g.Bird->Picture = &images.FindImage("ptak");
    }
    if (states & StateUp) g.Bird->Y = g.Bird->Y - kBirdStep;
    if (states & StateDown) g.Bird->Y = g.Bird->Y + kBirdStep;
    if (states & StateButton1) g.DroppingFalling = 1;
}

// Sounds queued during the frame, end sound first.
void PlayQueuedSounds(TDXWaveList& waves) {
    TGameState& g = GameState;
    if (g.PlayEndSound == 1) {
        waves.FindWave("koniec").PlayWave(false);
        g.PlayEndSound = 0;
    }
    if (g.PlayEatSound == 1) {
        waves.FindWave("zdech").PlayWave(false);
        g.PlayEatSound = 0;
    }
}

}  // namespace

void FrameTick() {
    TDXDraw& draw = Form1->DXDraw1();
    TDXImageList& images = Form1->DXImageList1();
    TDXSpriteEngine& sprites = Form1->DXSpriteEngine1();

    DrawBackground(images, draw.Surface());
    ChoosePicturesByDirection(images);
    DrawWormCounter(draw, images);
    ApplyInput(Form1->DXInput1(), images);
    sprites.MoveAll(1);
    sprites.DrawAll();
    draw.PresentFrame();
    PlayQueuedSounds(Form1->DXWaveList1());
}

}  // namespace plumora
