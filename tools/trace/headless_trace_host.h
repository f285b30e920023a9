#pragma once

#include <memory>
#include <string>

#include "game_components.h"

namespace plumora::trace {

class TTraceSession;

// The game's components without a window, for the trace tool where there is
// no toolkit (the browser build, run under node): the real catalogue, sprite
// engine, frame tick and text canvas, set up as the main window sets them
// up, with the trace window's services: the clock is the session's, the
// input is always in the foreground, message boxes are recorded and
// answered at once, and the pointer stays put. Its bounds are those the
// offscreen trace window reports, so that the counter (at the width less 40)
// is drawn where the desktop trace draws it. One host at a time: the game's
// state and Form1 are the program's. Each starts from a fresh game state.
class THeadlessTraceHost final : public TGameComponents {
public:
    // The offscreen main window's size: 632 wide (no window frame), 434 for
    // the play area and its margin plus the menu bar's 19. Only the width
    // shows (the counter); the place and the height serve to park the
    // pointer, which the trace leaves where it is.
    static constexpr TRect kBounds = Bounds(0, 0, 632, 453);

    THeadlessTraceHost();
    ~THeadlessTraceHost() override;

    TTraceSession& Session() { return *Session_; }

    TRect WindowBounds() const override { return kBounds; }
    void ShowMessage(const std::string& text) override;
    void SetCursorPos(int, int) override {}

private:
    std::unique_ptr<TTraceSession> Session_;
};

}  // namespace plumora::trace
