/*
 * Queues sound starts by owner and replays them when the hold ends.
 */
#include "message_hold.h"

#include <utility>

namespace plumora {

void TMessageHold::HoldSound(const void* owner, std::function<void()> start) {
    Sounds_.push_back({owner, std::move(start)});
}

void TMessageHold::ForgetSounds(const void* owner) {
    std::erase_if(Sounds_, [owner](const THeldSound& s) { return s.Owner == owner; });
}

void TMessageHold::End(const std::function<void()>& showFrame) {
    if (!Active_) return;
    Active_ = false;
    // The queue is moved out before the callbacks run, so a sound held anew meanwhile joins a
    // fresh list.
    std::vector<THeldSound> sounds = std::exchange(Sounds_, {});
    if (std::exchange(FrameHeld_, false) && showFrame) showFrame();
    for (THeldSound& s : sounds) s.Start();
}

}  // namespace plumora
