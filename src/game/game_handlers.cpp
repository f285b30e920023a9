// Interim handlers until the game rules land: the window runs an empty frame.
#include "game_handlers.h"

#include "game_host.h"

namespace plumora {

TGameHost* Form1 = nullptr;

void FormCreate() {}
void StartNewGame() {}
void FrameTick() {}

}  // namespace plumora
