// The form reference through which the rules reach the main window. The
// handlers themselves live in roster.cpp (FormCreate), engine.cpp
// (StartNewGame) and frame_tick.cpp (FrameTick).
#include "game/game_handlers.h"

#include "game/game_host.h"

namespace plumora {

TGameHost* Form1 = nullptr;

}  // namespace plumora
