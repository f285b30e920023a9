#include "trace_window.h"

#include <cstdlib>

#include "engine.h"
#include "main_window.h"
#include "trace_session.h"

namespace plumora::trace {

namespace {
constexpr int kVkF2 = 113;
}

struct TTraceWindow::TImpl {
    TForm1 Form;
};

void PrepareHeadlessEnvironment() {
    setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite*/ 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

TTraceWindow::TTraceWindow() {
    // Every field of the game state starts at zero, as at program start;
    // the window's FormCreate then gives the start values.
    GameState = TGameState{};
    Impl_ = std::make_unique<TImpl>();
    TForm1& form = Impl_->Form;

    // The clock, the foreground and the message boxes are the tool's.
    form.DXTimer1().ManualClock = true;
    form.DXInput1().IsForeground = [] { return true; };
    form.SetCursorHandler([](int, int) {});
    Session_ = std::make_unique<TTraceSession>(form, [&form] { form.FormKeyDown(kVkF2); });
    form.SetMessageHandler([session = Session_.get()](const std::string& text) { session->MessageShown(text); });

    // The display comes up as at the window's first showing.
    form.StartDisplay();
}

TForm1& TTraceWindow::Form() { return Impl_->Form; }

TTraceWindow::~TTraceWindow() {
    Session_.reset();
    Impl_.reset();
    GameState = TGameState{};  // the actors went with the window
}

}  // namespace plumora::trace
