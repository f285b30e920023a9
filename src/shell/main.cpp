// Program start: the application titled "Plumora", the main window with its
// components (FormCreate runs as it is made), then the message loop; the
// display starts when the window is first shown, and the three dialogs are
// made hidden shortly after the first frame is presented.
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

#include "application.h"
#include "display_check.h"
#include "font_setup_ahead.h"
#include "information_dialogs.h"
#include "main_window.h"
#include "toolkit_messages.h"
#include "toolkit_set_up_ahead.h"
#include "startup_report.h"

namespace {

// How long after the first frame the dialogs are made: the display server
// draws the frame meanwhile, with the processor to itself.
constexpr int DialogsAfterFirstFrameMs = 100;

// Runs `then` from the event loop a while after the first frame has been
// presented: what the first frame does not show waits until it is on the
// screen.
void AfterFirstPresent(plumora::TForm1& form, std::function<void()> then) {
    plumora::TDXDraw& draw = form.DXDraw1();
    draw.OnPresent = [&form, previous = draw.OnPresent, then = std::move(then), done = false](
                         const plumora::TDirectDrawSurface& surface, const plumora::TSurfaceChanges& changes) mutable {
        if (previous) previous(surface, changes);
        if (std::exchange(done, true)) return;
        QTimer::singleShot(DialogsAfterFirstFrameMs, &form, then);
    };
}

}  // namespace

int main(int argc, char* argv[]) {
    if (const auto reason = plumora::MissingDisplayReason()) {
        std::fprintf(stderr, "plumora: no graphical display found (%s)\n", reason->c_str());
        return 1;
    }
    // While the application connects to the display and loads its plug-ins.
    plumora::TFontSetupAhead fonts;
    plumora::NoBusAutolaunch();
    plumora::SurviveBrokenDisplayPipe();
    plumora::WatchDisplayOpening();
    plumora::PreferQtEventDispatcher();
    plumora::TApplication application(argc, argv);
    plumora::DisplayOpened();
    plumora::KeepToolkitQuiet();

    fonts.Wait();
    // While the window's components are made.
    plumora::TToolkitSetUpAhead toolkit;
    plumora::TForm1 form;
    plumora::ReportStartupOnFirstPresent(form.DXDraw1());
    // Until they are made, the keys that open them only stop the game.
    std::unique_ptr<plumora::TInformationDialogs> dialogs;
    AfterFirstPresent(form, [&] { dialogs = std::make_unique<plumora::TInformationDialogs>(form.DialogHost(), &form); });

    form.show();
    toolkit.Wait();
    return application.exec();
}
