#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plumora {
class TDirectDrawSurface;
class TGameComponents;
class TSurfaceChanges;
}

namespace plumora::trace {

// The trace tool's command language over a running game window:
//   tick [KEYS]         one frame tick with KEYS held (U, D, L, R, F); prints the state
//   ticks N [KEYS]      N such ticks, one state line each
//   set NAME VALUE      Bird.X, Worm2.Y ..., Stage, WormsEaten, WinCount,
//                       StarHunting, DroppingFalling, Spider1Dir ..., Worm2Alive[3] ...
//   new                 a new game, as F2 starts it
//   state               prints the state now
//   frame               prints {"frame": T, "sha256": "<64 hex digits>"}: T ticks
//                       run, and the SHA-256 of the play surface as last
//                       presented, each pixel as the 4 bytes of 0x00RRGGBB
//                       least significant first, rows top to bottom (a black
//                       surface of the display's size before the first frame)
//   # ...               a comment: does nothing
// Anything else prints {"error": "..."} and changes nothing. N is 0 to
// 1000000.
//
// Ticks are delivered by the window's own frame timer (Fire), keys through
// the input component's key state, as the window's key events set it. The
// presented frames are taken as the display hands them to the window, which
// still shows them.
class TTraceSession {
public:
    // `newGame` starts a new game the way the F2 key does.
    TTraceSession(TGameComponents& host, std::function<void()> newGame);
    ~TTraceSession();
    TTraceSession(const TTraceSession&) = delete;
    TTraceSession& operator=(const TTraceSession&) = delete;

    // Receives each line to print (without its newline) as soon as it is
    // made; `ticks N` hands over its N lines one by one and keeps none.
    using TLineSink = std::function<void(const std::string& line)>;

    // Runs one command line, handing each output line to `out`.
    void Execute(const std::string& line, const TLineSink& out);
    // The same, the lines collected (for short commands and tests).
    std::vector<std::string> Execute(const std::string& line);

    // The window's message box was asked to show `text`; it is answered at
    // once as by its OK button.
    void MessageShown(const std::string& text);

    // The state as one JSON line; messages and sounds are those since the
    // last state line.
    std::string StateLine();
    // The `frame` line.
    std::string FrameLine();

    long long TicksRun() const { return Ticks_; }

private:
    void Tick(const std::string& keys, long long count, const TLineSink& out);
    std::string Set(const std::string& name, const std::string& value);
    // Brings the copy of the presented picture up to this frame.
    void KeepPresented(const TDirectDrawSurface& surface, const TSurfaceChanges& changes);

    TGameComponents& Host_;
    std::function<void()> NewGame_;
    long long Ticks_ = 0;
    std::vector<std::string> Messages_;
    std::vector<std::string> Sounds_;
    // The host's own handlers, called first and put back at the end.
    std::function<void(int)> HostOnTimer_;
    std::function<void(const TDirectDrawSurface&, const TSurfaceChanges&)> HostOnPresent_;
    // The last presented picture (0x00RRGGBB, rows top to bottom); empty
    // until the first frame.
    std::vector<uint32_t> Presented_;
    int PresentedWidth_ = 0;
    int PresentedHeight_ = 0;
};

// {"error": "<text>"}
std::string ErrorLine(const std::string& text);

}  // namespace plumora::trace
