// GameState and the operations that change the game as a whole.
#include "engine.h"

#include <string>

#include "actors.h"
#include "game_host.h"

namespace plumora {

TGameState GameState;
TGameHost* Form1 = nullptr;

namespace {

constexpr double kBirdStartX = 10;
constexpr double kBirdStartY = 10;
// Outside the 632 x 431 play surface: the sleeping star is not seen.
constexpr double kStarStartX = 640;
constexpr double kStarStartY = 470;

void PutBirdAndStarAtStart() {
    GameState.Bird->X = kBirdStartX;
    GameState.Bird->Y = kBirdStartY;
    GameState.Star->X = kStarStartX;
    GameState.Star->Y = kStarStartY;
}

// Worms first, then spiders, then tigers.
void SetAllPresenceFlags() {
    GameState.Worm1Alive.SetAll();
    GameState.Worm2Alive.SetAll();
    GameState.Worm3Alive.SetAll();
    GameState.Spider1Alive.SetAll();
    GameState.Spider2Alive.SetAll();
    GameState.Tiger1Alive.SetAll();
    GameState.Tiger2Alive.SetAll();
}

}  // namespace

void StartNewGame() {
    TGameState& g = GameState;
    g.StarHunting = 0;
    g.PlayEndSound = 0;
    g.Stage = 1;
    g.WormsEaten = 0;
    g.WinCount = 0;
    SetAllPresenceFlags();
    PutBirdAndStarAtStart();

    // One frame of the stage-1 picture, drawn at (10, 10); the next tick
    // paints the background over it. Nothing is drawn while the display is down.
    TDXDraw& draw = Form1->DXDraw1();
    Form1->DXImageList1().ImageAt(0).DrawImage(draw.Surface(), 10, 10, 0);
    draw.PresentFrame();

    Form1->DXTimer1().SetEnabled(true);
    ParkCursor();
}

void ResetPlayfield() {
    PutBirdAndStarAtStart();
    SetAllPresenceFlags();
    GameState.Stage = 1;
    GameState.PlayEndSound = 1;
    Form1->DXTimer1().SetEnabled(true);
    ParkCursor();
}

void CheckMilestone() {
    if (GameState.WormsEaten == 9) AnnounceMilestone(false);
    if (GameState.WormsEaten == 18) AnnounceMilestone(true);
}

void AnnounceMilestone(bool win) {
    TGameState& g = GameState;
    if (!win) {
        Form1->DXTimer1().SetEnabled(false);
        Form1->ShowMessage(" Be Careful !");
        g.StarHunting = 1;
        ResetPlayfield();
        return;
    }
    g.StarHunting = 0;
    Form1->DXTimer1().SetEnabled(false);
    g.WinCount = static_cast<int8_t>(g.WinCount + 1);
    Form1->ShowMessage(std::to_string(int{g.WinCount}) + " st time You Won !!!, Let`s play again !");
    ResetPlayfield();
    g.WormsEaten = 0;
}

void LoseGame() {
    ResetPlayfield();
    GameState.WinCount = 0;
    GameState.WormsEaten = 0;
    GameState.StarHunting = 0;
}

void ParkCursor() {
    const TRect r = Form1->WindowBounds();
    Form1->SetCursorPos(r.Left + r.Width() - 40, r.Top + r.Height() - 30);
}

}  // namespace plumora
