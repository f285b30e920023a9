#pragma once

#include <array>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "catalogue.h"
#include "actors.h"
#include "engine.h"
#include "game_components.h"
#include "game_handlers.h"
#include "glyph_canvas.h"

namespace plumora::test {

// Keys held down during one tick; combine with |.
struct Key {
    enum : unsigned { None = 0, Up = 1, Down = 2, Left = 4, Right = 8, Fire = 16 };
};

// One actor as a tick left it.
struct TActorState {
    double X = 0;
    double Y = 0;
    bool Visible = false;
    std::string Picture;
    int Pattern = 0;
};

// Everything a rule scenario looks at after a tick: a copy of the game state
// (read its counters and flags, not its handles), each actor by name, the
// timer, and the sounds started and messages shown during the tick.
struct TFrame {
    TGameState Game;
    bool TimerEnabled = false;
    TActorState Bird, Spider1, Dropping, Star, Tiger1, Tiger2, Worm1, Worm2, Worm3, Spider2;
    std::vector<std::string> Sounds;
    std::vector<std::string> Messages;
};
using TActorOf = TActorState TFrame::*;

// The game's components without a window: the real catalogue, sprite engine,
// input, timer (on a manual clock) and display, with the window services
// recorded. FormCreate runs as the window runs it; the display is up.
class TRulesHost : public TGameComponents {
public:
    explicit TRulesHost(TRect bounds = Bounds(100, 50, 640, 480)) : Bounds_(bounds) {
        LoadImageCatalogue(DXImageList1_);
        LoadWaveCatalogue(DXWaveList1_);
        DXInput1_.IsForeground = [] { return true; };
        DXTimer1_.ManualClock = true;
        DXTimer1_.OnTimer = [](int) { FrameTick(); };
        DXDraw1_.OnInitialize = [this] { DXTimer1_.SetEnabled(true); };
        DXDraw1_.OnFinalize = [this] { DXTimer1_.SetEnabled(false); };
        DXWaveList1_.OnPlayWave = [this](const TWaveCollectionItem& wave) { Sounds.push_back(wave.Name); };
        DXDraw1_.SetCanvas(std::make_unique<TGlyphCanvas>(CounterFace()));

        GameState = TGameState{};
        Form1 = this;
        DXTimer1_.SetEnabled(true);
        FormCreate();
        DXDraw1_.StartDisplay();
    }
    ~TRulesHost() override {
        DXWaveList1_.OnPlayWave = nullptr;
        Form1 = nullptr;
        GameState = TGameState{};
    }

    TRect WindowBounds() const override { return Bounds_; }
    void ShowMessage(const std::string& text) override {
        Messages.push_back({text, DXTimer1_.Enabled()});
    }
    void SetCursorPos(int x, int y) override { CursorMoves.push_back({x, y}); }

    // The game state the rules work on.
    TGameState& Game() { return GameState; }

    // One frame with these keys held (as the timer delivers it: nothing
    // while the timer is off); the state after it.
    TFrame Tick(unsigned keys = Key::None) {
        Hold(keys, true);
        DXTimer1_.Fire();
        Hold(keys, false);
        return Now();
    }
    // n frames; the state after each.
    std::vector<TFrame> Ticks(int n, unsigned keys = Key::None) {
        std::vector<TFrame> frames;
        for (int i = 0; i < n; ++i) frames.push_back(Tick(keys));
        return frames;
    }
    // The state now, with the sounds and messages since the last look.
    TFrame Now() {
        TFrame f;
        f.Game = GameState;
        f.TimerEnabled = DXTimer1_.Enabled();
        const TGameState& g = GameState;
        f.Bird = StateOf(g.Bird);
        f.Spider1 = StateOf(g.Spider1);
        f.Dropping = StateOf(g.Dropping);
        f.Star = StateOf(g.Star);
        f.Tiger1 = StateOf(g.Tiger1);
        f.Tiger2 = StateOf(g.Tiger2);
        f.Worm1 = StateOf(g.Worm1);
        f.Worm2 = StateOf(g.Worm2);
        f.Worm3 = StateOf(g.Worm3);
        f.Spider2 = StateOf(g.Spider2);
        f.Sounds = std::exchange(Sounds, {});
        for (const TShownMessage& m : Messages) f.Messages.push_back(m.Text);
        Messages.clear();
        return f;
    }

    // The live sprite behind a frame's actor.
    TImageSprite& SpriteOf(TActorOf actor) {
        const TGameState& g = GameState;
        TImageSprite* const sprites[] = {g.Bird,   g.Spider1, g.Dropping, g.Star,  g.Tiger1,
                                         g.Tiger2, g.Worm1,   g.Worm2,    g.Worm3, g.Spider2};
        const TActorOf actors[] = {&TFrame::Bird,   &TFrame::Spider1, &TFrame::Dropping, &TFrame::Star,
                                   &TFrame::Tiger1, &TFrame::Tiger2,  &TFrame::Worm1,    &TFrame::Worm2,
                                   &TFrame::Worm3,  &TFrame::Spider2};
        for (size_t i = 0; i < std::size(actors); ++i)
            if (actors[i] == actor) return *sprites[i];
        throw std::invalid_argument("not an actor of the frame");
    }

    struct TShownMessage {
        std::string Text;
        bool TimerEnabledWhileShown;
    };
    std::vector<TShownMessage> Messages;
    std::vector<std::string> Sounds;
    std::vector<std::pair<int, int>> CursorMoves;

private:
    void Hold(unsigned keys, bool down) {
        // Virtual-key codes of the arrows and Space.
        const std::pair<unsigned, int> codes[] = {
            {Key::Up, 38}, {Key::Down, 40}, {Key::Left, 37}, {Key::Right, 39}, {Key::Fire, 32}};
        for (const auto& [key, vk] : codes)
            if (keys & key) DXInput1_.SetKeyDown(vk, down);
    }
    static TActorState StateOf(const TImageSprite* s) {
        return {s->X, s->Y, s->Visible, s->Picture ? s->Picture->Name : std::string(), s->CurrentPattern()};
    }

    TRect Bounds_;
};

// Calls f(flags) for each actor's presence flags, in declaration order; the
// 23 flags are then flags[flags.First] .. flags[flags.Last].
template <typename F>
void ForEachActorFlags(TGameState& g, F&& f) {
    f(g.Spider1Alive);
    f(g.Spider2Alive);
    f(g.Tiger1Alive);
    f(g.Tiger2Alive);
    f(g.Worm1Alive);
    f(g.Worm2Alive);
    f(g.Worm3Alive);
}

// Whether every one of the 23 presence flags is the same in both states.
inline bool SameFlags(TGameState a, TGameState b) {
    std::vector<int> left, right;
    auto collect = [](std::vector<int>& out) {
        return [&out](const auto& flags) {
            for (int s = flags.First; s <= flags.Last; ++s) out.push_back(flags[uint8_t(s)]);
        };
    };
    ForEachActorFlags(a, collect(left));
    ForEachActorFlags(b, collect(right));
    return left == right;
}

// A state with every presence flag set, as a reset leaves it.
inline TGameState AllPresent() {
    TGameState g;
    ForEachActorFlags(g, [](auto& flags) { flags.SetAll(); });
    return g;
}

}  // namespace plumora::test
