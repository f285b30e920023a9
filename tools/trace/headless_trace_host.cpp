#include "headless_trace_host.h"

#include "catalogue.h"
#include "engine.h"
#include "game_handlers.h"
#include "glyph_canvas.h"
#include "trace_session.h"

namespace plumora::trace {

THeadlessTraceHost::THeadlessTraceHost() {
    // Every field of the game state starts at zero, as at program start.
    GameState = TGameState{};

    // The components as the main window makes them (main_window.cpp),
    // without its devices: no joystick and no sound device.
    DXDraw1_.SurfaceWidth = 632;
    DXDraw1_.SurfaceHeight = 431;
    DXDraw1_.SetCanvas(std::make_unique<TGlyphCanvas>(CounterFace()));
    DXDraw1_.OnInitialize = [this] { DXTimer1_.SetEnabled(true); };
    DXDraw1_.OnFinalize = [this] { DXTimer1_.SetEnabled(false); };
    LoadImageCatalogue(DXImageList1_);
    DXInput1_.ActiveOnly = true;
    DXInput1_.IsForeground = [] { return true; };
    DXTimer1_.Interval = 10;
    DXTimer1_.ActiveOnly = true;
    DXTimer1_.ManualClock = true;
    DXTimer1_.OnTimer = [](int /*lagCount: the game is frame-locked*/) { FrameTick(); };
    DXTimer1_.SetEnabled(true);
    LoadWaveCatalogue(DXWaveList1_);

    // OnCreate, then the session, then the display comes up as at the
    // window's first showing.
    Form1 = this;
    FormCreate();
    Session_ = std::make_unique<TTraceSession>(*this, [] { StartNewGame(); });
    DXDraw1_.StartDisplay();
}

THeadlessTraceHost::~THeadlessTraceHost() {
    Session_.reset();
    DXDraw1_.StopDisplay();
    if (Form1 == this) Form1 = nullptr;
    GameState = TGameState{};  // the actors go with the sprite engine
}

void THeadlessTraceHost::ShowMessage(const std::string& text) {
    if (Session_) Session_->MessageShown(text);
}

}  // namespace plumora::trace
