#pragma once

#include <cstdint>

#include "presence_flags.h"

namespace plumora {

class TMySprite;
class TMySprite2;
class TMySprite3;
class TMySprite4;
class TMySprite5;
class TMySprite6;
class TMySprite7;
class TMySprite8;
class TMySprite9;
class TMySprite10;

// The one record of the game rules. The handles do not own the actors: the
// sprite engine's tree does. Flags are one byte holding 1 or 0 and are always
// compared with 1.
struct TGameState {
    TMySprite* Bird = nullptr;
    TMySprite2* Spider1 = nullptr;
    TMySprite3* Dropping = nullptr;
    TMySprite4* Star = nullptr;
    TMySprite5* Tiger1 = nullptr;
    TMySprite6* Tiger2 = nullptr;
    TMySprite7* Worm1 = nullptr;
    TMySprite8* Worm2 = nullptr;
    TMySprite9* Worm3 = nullptr;
    TMySprite10* Spider2 = nullptr;

    // Steps per Step in pixels (+2 / -2), the star's directions +1 / -1.
    int8_t Spider1Dir = 0;
    int8_t Spider2Dir = 0;
    int8_t StarDirX = 0;
    int8_t StarDirY = 0;
    int8_t Worm1Dir = 0;
    int8_t Worm2Dir = 0;
    int8_t Worm3Dir = 0;

    int8_t WormsEaten = 0;  // 0..18 in play, shown signed
    uint8_t Stage = 0;      // 1..4 once a game runs
    int8_t WinCount = 0;    // wins since the last loss or new game, wraps

    // Presence per stage: the 23 flags. Spiders, tigers and Worm1 live on
    // stages 1..4 or 2..4, Worm2 on 2..4, Worm3 on 3..4.
    TPresenceFlags<1> Spider1Alive;
    TPresenceFlags<2> Spider2Alive;

    uint8_t StarHunting = 0;
    uint8_t DroppingFalling = 0;
    uint8_t PlayEndSound = 0;
    uint8_t PlayEatSound = 0;

    TPresenceFlags<1> Tiger1Alive;
    TPresenceFlags<2> Tiger2Alive;

    TPresenceFlags<1> Worm1Alive;
    TPresenceFlags<2> Worm2Alive;
    TPresenceFlags<3> Worm3Alive;
};

// The game's state for the whole run.
extern TGameState GameState;

// Begins a new game: counters to 0, every actor present, stage 1, bird and
// star at their start, one frame of the stage-1 picture, timer on.
void StartNewGame();
// Bird and star back at their start, every actor present, stage 1, the end
// sound queued, timer on.
void ResetPlayfield();
// Applied after each eaten worm: the warning at 9, the win at 18.
void CheckMilestone();
// The warning (win = false) or the win (win = true), each with its message.
void AnnounceMilestone(bool win);
// The bird touched a spider, a tiger or the star.
void LoseGame();
// Moves the mouse pointer 40 px in from the right and 30 px up from the
// bottom of the main window's outer bounds.
void ParkCursor();

}  // namespace plumora
