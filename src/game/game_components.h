#pragma once

#include "game_host.h"
#include "timer.h"
#include "dx_sprite_engine.h"

namespace plumora {

// The game's components, linked as the game uses them: the picture list and
// the sprite engine on the display DXDraw1, the wave list on the sound
// device DXSound1. The main window and the hosts that run the rules without
// a window derive from it; each sets the components up for its own place
// (clock, input source, sound device, catalogues) and adds the window
// services.
class TGameComponents : public TGameHost {
public:
    TGameComponents();
    TGameComponents(const TGameComponents&) = delete;
    TGameComponents& operator=(const TGameComponents&) = delete;

    TDXDraw& DXDraw1() override { return DXDraw1_; }
    TDXImageList& DXImageList1() override { return DXImageList1_; }
    TDXInput& DXInput1() override { return DXInput1_; }
    TDXTimer& DXTimer1() override { return DXTimer1_; }
    TDXSpriteEngine& DXSpriteEngine1() override { return DXSpriteEngine1_; }
    TDXSound& DXSound1() { return DXSound1_; }
    TDXWaveList& DXWaveList1() override { return DXWaveList1_; }

protected:
    // In the order they are made; they go in the reverse order, the display
    // last.
    TDXDraw DXDraw1_;
    TDXImageList DXImageList1_;
    TDXInput DXInput1_;
    TDXTimer DXTimer1_;
    TDXSpriteEngine DXSpriteEngine1_;
    TDXSound DXSound1_;
    TDXWaveList DXWaveList1_;
};

}  // namespace plumora
