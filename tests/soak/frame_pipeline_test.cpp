// The frame pipeline's shortcuts against the plain path, side by side: the
// same random session (seeded keys, new games, pauses, stage changes,
// milestones with their playfield resets, full-screen switches, display
// restarts) is played once with change tracking (backdrops restored by
// rectangle, only changed rectangles copied and scaled) and once without
// (every frame drawn and copied in full). Every presented frame must be the
// same pixel for pixel: the back surface, the view's frame and the picture
// it paints; and on both paths the view's frame is the surface's and stays
// so until the next frame is presented, while the game draws that one.
#include <QImage>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine.h"
#include "worms.h"
#include "game_window.h"
#include "dxdraw_view.h"
#include "surface.h"
#include "trace_window.h"

namespace plumora::test {
namespace {

// A hash of the rows of a 32-bit picture, two pixels at a time in four
// independent lanes (any change of a pixel changes it; its place counts).
uint64_t HashRows(const uint8_t* (*row)(const void*, int), const void* owner, int width, int height) {
    uint64_t lanes[4] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull, 0x27D4EB2F165667C5ull};
    for (int y = 0; y < height; ++y) {
        const uint8_t* p = row(owner, y);
        int x = 0;
        for (; x + 8 <= width; x += 8)
            for (int k = 0; k < 4; ++k) {
                uint64_t v;
                std::memcpy(&v, p + 4 * x + 8 * k, sizeof v);
                lanes[k] = (lanes[k] ^ v) * 0x100000001B3ull + uint64_t(y);
            }
        for (; x < width; ++x) {
            uint32_t v;
            std::memcpy(&v, p + 4 * x, sizeof v);
            lanes[0] = (lanes[0] ^ v) * 0x100000001B3ull;
        }
    }
    uint64_t h = uint64_t(width) << 32 | uint64_t(height);
    for (const uint64_t lane : lanes) h = (h ^ lane ^ (lane >> 31)) * 0x9E3779B97F4A7C15ull;
    return h;
}

uint64_t HashOf(const TDirectDrawSurface& s) {
    return HashRows([](const void* o, int y) { return static_cast<const TDirectDrawSurface*>(o)->Row(y); }, &s,
                    s.Width(), s.Height());
}

uint64_t HashOf(const QImage& image) {
    if (image.isNull()) return 0;
    return HashRows([](const void* o, int y) { return static_cast<const QImage*>(o)->constScanLine(y); }, &image,
                    image.width(), image.height());
}

// One presented frame as the test saw it, each picture by its hash.
struct TFrameSeen {
    uint64_t Surface;  // the surface's pixels when it was presented
    uint64_t Frame;    // the view's frame right after
    uint64_t Held;     // the view's frame when the next one came (or at the end): what it showed meanwhile
    uint64_t Shown;    // the picture as painted: the frame enlarged, or the frame itself at factor 1
    std::string Event;  // what the session did just before
    friend bool operator==(const TFrameSeen& a, const TFrameSeen& b) {
        return a.Surface == b.Surface && a.Frame == b.Frame && a.Held == b.Held && a.Shown == b.Shown;
    }
};

// Plays the seeded session in a fresh game window and lists every frame it
// presented. `tracked` chooses the path.
std::vector<TFrameSeen> Play(bool tracked, unsigned seed, int ticks) {
    GameState = TGameState{};  // as at program start: both runs begin alike
    auto window = std::make_unique<trace::TTraceWindow>();
    auto* form = dynamic_cast<TForm1*>(Form1);
    if (!form) return {};
    TDXDraw& draw = form->DXDraw1();
    draw.TrackChanges = tracked;
    if (draw.Surface()) draw.Surface()->SetTrackChanges(tracked);

    std::vector<TFrameSeen> frames;
    std::string event = "start";
    const TDXDrawView& view = form->DXDrawView();
    draw.OnPresent = [&, previous = draw.OnPresent](const TDirectDrawSurface& s, const TSurfaceChanges& c) {
        // Where the view shows the surface's presented pixels in place (the
        // tracked path), its frame right after the present is the surface
        // by construction; what tells is whether those pixels stayed as
        // they were while the next frame was drawn.
        if (!frames.empty()) frames.back().Held = HashOf(view.Frame());
        previous(s, c);
        const uint64_t frame = HashOf(view.Frame());
        // The enlarged picture is hashed only where there is one.
        const QImage& shown = view.Shown();
        frames.push_back({HashOf(s), frame, 0, &shown == &view.Frame() ? frame : HashOf(shown), event});
    };

    trace::TTraceSession& session = window->Session();
    // Each command must do what it says: set and new print nothing, a tick
    // one line of state, none an error (a command that failed would leave
    // the session playing something else than it claims).
    const auto run = [&session](const std::string& command) {
        const std::vector<std::string> out = session.Execute(command);
        EXPECT_EQ(out.size(), command.rfind("tick", 0) == 0 ? 1u : 0u) << command;
        for (const std::string& line : out)
            EXPECT_EQ(line.find("\"error\""), std::string::npos) << command << ": " << line;
    };
    std::mt19937 rng(seed);
    auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
    std::string keys;
    for (int i = 0; i < ticks; ++i) {
        event = "tick " + std::to_string(i);
        if (chance(1.0 / 25)) {
            keys.clear();
            for (const char key : {'U', 'D', 'L', 'R', 'F'})
                if (chance(0.3)) keys += key;
        }
        if (chance(1.0 / 300)) {
            run("new");
            event += " after a new game";
        } else if (chance(1.0 / 250)) {
            form->TogglePause();
            event += " after a pause key";
        } else if (chance(1.0 / 400)) {
            form->ToggleFullScreen();
            event += " after a full-screen switch";
        } else if (chance(1.0 / 500)) {
            form->DXDraw1().StopDisplay();
            form->StartDisplay();
            event += " after a display restart";
        } else if (chance(1.0 / 60)) {
            // Over an edge: the next stage, or the one before.
            const bool right = chance(0.5);
            run(right ? "set Bird.X 549" : "set Bird.X 1");
            keys = right ? "R" : "L";
            event += " at a stage edge";
        } else if (chance(1.0 / 400)) {
            // One worm short of a milestone, the bird over the first worm:
            // the warning or the win, and the playfield reset.
            run(GameState.StarHunting == 1 ? "set WormsEaten 17" : "set WormsEaten 8");
            if (GameState.Worm1Alive.IsSet(GameState.Stage)) {
                run("set Worm1.X 200");
                run("set Bird.X 171");
                // Whole pixels: std::to_string of a double follows the locale's
                // decimal sign, which the trace commands do not take.
                run("set Bird.Y " + std::to_string(std::lround(GameState.Worm1->Y - 28)));
            }
            event += " at a milestone";
        }
        if (!form->DXTimer1().Enabled() && chance(1.0 / 20)) form->TogglePause();  // do not stay paused long
        run(keys.empty() ? "tick" : "tick " + keys);
    }
    if (!frames.empty()) frames.back().Held = HashOf(view.Frame());
    if (form->DXDraw1().FullScreen()) form->ToggleFullScreen();
    window.reset();
    return frames;
}

TEST(FramePipeline, TrackedFramesEqualThePlainPathPixelForPixel) {
    constexpr int kTicks = 3000;
    for (const unsigned seed : {20261221u, 7u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<TFrameSeen> tracked = Play(true, seed, kTicks);
        const std::vector<TFrameSeen> plain = Play(false, seed, kTicks);
        ASSERT_GT(tracked.size(), size_t(kTicks) / 2) << "the session presented too few frames to tell";
        ASSERT_EQ(tracked.size(), plain.size()) << "the two paths played different games";
        for (size_t i = 0; i < tracked.size(); ++i) {
            for (const std::vector<TFrameSeen>* run : {&tracked, &plain}) {
                const TFrameSeen& f = (*run)[i];
                const char* path = run == &tracked ? "tracked" : "plain";
                ASSERT_EQ(f.Frame, f.Surface) << path << " frame " << i << " (" << f.Event
                                              << "): the view's frame is not the surface's";
                ASSERT_EQ(f.Held, f.Surface) << path << " frame " << i << " (" << f.Event
                                             << "): the view's frame changed before the next frame came";
            }
            ASSERT_TRUE(tracked[i] == plain[i]) << "frame " << i << " (" << tracked[i].Event
                                                << ") differs: surface " << (tracked[i].Surface == plain[i].Surface)
                                                << ", frame " << (tracked[i].Frame == plain[i].Frame) << ", held "
                                                << (tracked[i].Held == plain[i].Held) << ", shown "
                                                << (tracked[i].Shown == plain[i].Shown) << " equal";
        }
    }
}

}  // namespace
}  // namespace plumora::test
