#include "animation_frames.h"

#include <emscripten.h>

namespace {

// One frame asked for at a time; each hands its timestamp to the module
// and asks for the next while frames are still wanted.
EM_JS(void, plumora_want_frames, (int on), {
    var frames = Module.plumoraFrames || (Module.plumoraFrames = {want: false, pending: 0});
    frames.want = on !== 0;
    if (!frames.want || frames.pending) return;
    var step = function(timestamp) {
        frames.pending = 0;
        if (!frames.want) return;
        Module["_plumora_animation_frame"](timestamp);
        if (frames.want && !frames.pending) frames.pending = requestAnimationFrame(step);
    };
    frames.pending = requestAnimationFrame(step);
});

}  // namespace

namespace plumora {

std::unique_ptr<TAnimationFrameClock> MakeAnimationFrameClock() {
    return std::make_unique<TAnimationFrameClock>([](bool on) { plumora_want_frames(on ? 1 : 0); });
}

}  // namespace plumora
