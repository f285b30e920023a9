// Program start: the application titled "Plumora", the main window with its
// components (FormCreate runs as it is made), the three dialogs hidden, then
// the message loop; the display starts when the window is first shown.
#include <QGuiApplication>
#include <QScreen>

#include <cstdio>

#include "shell/application.h"
#include "shell/display_check.h"
#include "shell/information_dialogs.h"
#include "shell/main_window.h"
#include "shell/quiet.h"
#include "shell/startup_report.h"

namespace {

// Centred on the screen (the frame's size is the desktop's; the window is
// placed by its own size).
void CentreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect place(QPoint(0, 0), window.size());
    place.moveCenter(screen->availableGeometry().center());
    window.move(place.topLeft());
}

}  // namespace

int main(int argc, char* argv[]) {
    if (const auto reason = plumora::MissingDisplayReason()) {
        std::fprintf(stderr, "plumora: no graphical display found (%s)\n", reason->c_str());
        return 1;
    }
    plumora::NoBusAutolaunch();
    plumora::WatchDisplayOpening();
    plumora::TApplication application(argc, argv);
    plumora::DisplayOpened();
    plumora::KeepToolkitQuiet();

    plumora::TForm1 form;
    plumora::ReportStartupOnFirstPresent(form.DXDraw1());
    plumora::TInformationDialogs dialogs(form.DialogHost(), &form);

    CentreOnScreen(form);
    form.show();
    return application.exec();
}
