// Program start: the application titled "Plumora", the main window with its
// components (FormCreate runs as it is made), the three dialogs hidden, then
// the message loop; the display starts when the window is first shown.
#include <cstdio>

#include "application.h"
#include "display_check.h"
#include "information_dialogs.h"
#include "main_window.h"
#include "toolkit_messages.h"
#include "startup_report.h"

int main(int argc, char* argv[]) {
    if (const auto reason = plumora::MissingDisplayReason()) {
        std::fprintf(stderr, "plumora: no graphical display found (%s)\n", reason->c_str());
        return 1;
    }
    plumora::NoBusAutolaunch();
    plumora::WatchDisplayOpening();
    plumora::PreferQtEventDispatcher();
    plumora::TApplication application(argc, argv);
    plumora::DisplayOpened();
    plumora::KeepToolkitQuiet();

    plumora::TForm1 form;
    plumora::ReportStartupOnFirstPresent(form.DXDraw1());
    plumora::TInformationDialogs dialogs(form.DialogHost(), &form);

    form.show();
    return application.exec();
}
