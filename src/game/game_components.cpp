#include "game_components.h"

namespace plumora {

TGameComponents::TGameComponents() {
    // The picture list registers with the display before the sprite engine.
    // When the display goes down its listeners hear it newest first, so the
    // engine lets go of the back surface before the pictures' surfaces go.
    DXImageList1_.SetDXDraw(&DXDraw1_);
    DXSpriteEngine1_.SetDXDraw(&DXDraw1_);
    DXWaveList1_.SetDXSound(&DXSound1_);
}

}  // namespace plumora
