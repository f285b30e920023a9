#pragma once

// StartNewGame, the third handler (start-up, the New Game items, F2), is
// part of the game control in engine.h.
#include "engine.h"

namespace plumora {

class TDXDraw;
class TDXImageList;

// The main window's game handlers. They work on GameState and reach the
// window's components through Form1.

// OnCreate: start values, the ten actors, then StartNewGame.
void FormCreate();
// One frame: the frame timer's OnTimer.
void FrameTick();
// The part of a frame that draws the worm icon and the red count of eaten
// worms at the top right, W being the main window's outer width.
void DrawWormCounter(TDXDraw& draw, TDXImageList& images);

}  // namespace plumora
