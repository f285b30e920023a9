#pragma once

#include <memory>

#include "frame_clock.h"

namespace plumora {

// The frame timer's clock on the page's animation frames: while it waits,
// the page asks for one frame after another (requestAnimationFrame) and
// hands each to the module's export plumora_animation_frame, which gives
// it to the clock's Frame; while it does not, no frame is asked for. One
// such clock per page.
std::unique_ptr<TAnimationFrameClock> MakeAnimationFrameClock();

}  // namespace plumora
