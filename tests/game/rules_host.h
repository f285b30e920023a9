#pragma once

#include <string>
#include <utility>
#include <vector>

#include "assets/catalogue.h"
#include "game/engine.h"
#include "game/game_components.h"
#include "game/game_handlers.h"

namespace plumora::test {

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

        GameState = TGameState{};
        Form1 = this;
        DXTimer1_.SetEnabled(true);
        FormCreate();
        DXDraw1_.StartDisplay();
    }
    ~TRulesHost() override {
        Form1 = nullptr;
        GameState = TGameState{};
    }

    TRect WindowBounds() const override { return Bounds_; }
    void ShowMessage(const std::string& text) override {
        Messages.push_back({text, DXTimer1_.Enabled()});
    }
    void SetCursorPos(int x, int y) override { CursorMoves.push_back({x, y}); }

    struct TShownMessage {
        std::string Text;
        bool TimerEnabledWhileShown;
    };
    std::vector<TShownMessage> Messages;
    std::vector<std::pair<int, int>> CursorMoves;

private:
    TRect Bounds_;
};

}  // namespace plumora::test
