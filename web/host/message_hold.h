#pragma once

#include <functional>
#include <vector>

namespace plumora {

// The page's message box does not stop the program as the desktop's modal
// box does: the rules go on at once to the end of the tick. What that rest
// of the tick shows and plays is held here until the box is closed, so the
// player sees what the desktop shows: the box over the last frame, and
// after OK the next frame and its sounds. The host holds the ticks
// meanwhile.
class TMessageHold {
public:
    // A message box opened.
    void Begin() { Active_ = true; }
    bool Active() const { return Active_; }

    // A frame presented while the box is open.
    void HoldFrame() { FrameHeld_ = true; }
    // A sound started while the box is open; `owner` (the sound) can take
    // back its starts when it goes before the box closes.
    void HoldSound(const void* owner, std::function<void()> start);
    void ForgetSounds(const void* owner);

    // The box closed: the hold ends; if a frame was held, `showFrame` shows
    // the picture as it is now, then the held sounds start in their order,
    // as they follow the frame in a tick.
    void End(const std::function<void()>& showFrame);

private:
    struct THeldSound {
        const void* Owner;
        std::function<void()> Start;
    };
    bool Active_ = false;
    bool FrameHeld_ = false;
    std::vector<THeldSound> Sounds_;
};

}  // namespace plumora
