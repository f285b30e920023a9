#pragma once

namespace plumora {

// The main window's game handlers. They work on GameState and reach the
// window's components through Form1.

// OnCreate: start values, the ten actors, then StartNewGame.
void FormCreate();
// Begins a new game (start-up, the New Game items, F2).
void StartNewGame();
// One frame: the frame timer's OnTimer.
void FrameTick();

}  // namespace plumora
