// Links the game rules and what they need, to show what that pulls in.
#include "engine.h"
#include "game_handlers.h"

int main() {
    // Without a window the rules have nothing to run on: only linked.
    void (*const handlers[])() = {plumora::FormCreate, plumora::FrameTick, plumora::StartNewGame};
    return plumora::GameState.Stage + (handlers[0] == nullptr ? 1 : 0);
}
