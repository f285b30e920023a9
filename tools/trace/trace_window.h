#pragma once

#include <memory>

namespace plumora {
class TForm1;
}

namespace plumora::trace {

class TTraceSession;

// The game's own main window, run offscreen for the trace tool: the real
// catalogue, sprite engine and frame tick; only the clock (ticks come from
// the session), the input (keys held by the session, the window always in
// the foreground) and the message boxes (recorded, answered at once) are the
// tool's. A QApplication must exist. Each window starts from a fresh game
// state, as the program does at start-up.
class TTraceWindow {
public:
    TTraceWindow();
    ~TTraceWindow();
    TTraceWindow(const TTraceWindow&) = delete;
    TTraceWindow& operator=(const TTraceWindow&) = delete;

    TTraceSession& Session() { return *Session_; }
    // The window itself, for tests that look at what it shows.
    TForm1& Form();

private:
    struct TImpl;
    std::unique_ptr<TImpl> Impl_;
    std::unique_ptr<TTraceSession> Session_;
};

// Sets QT_QPA_PLATFORM=offscreen and SDL_AUDIODRIVER=dummy where they are not
// set yet; call before the QApplication is made.
void PrepareHeadlessEnvironment();

}  // namespace plumora::trace
