#include "application.h"

#include <QWidget>

#include <cstdlib>

#include "message_boxes.h"

namespace plumora {

QString ApplicationTitle() { return QStringLiteral("Plumora"); }

void PreferQtEventDispatcher() { setenv("QT_NO_GLIB", "1", 0); }

namespace {

int& ProgramNameOnly(int& argc) {
    argc = argc > 0 ? 1 : 0;
    return argc;
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(ProgramNameOnly(argc), argv) {
    // Only the name: a display name would be appended to every window
    // caption by some desktops, and the captions must read exactly.
    setApplicationName(ApplicationTitle());
    // There is no help file: F1 is the main window's own key command.
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    Guarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void TApplication::HandleException(const std::string& message) {
    if (ErrorHandler_)
        ErrorHandler_(message);
    else
        ShowErrorBox(message, activeWindow());
}

void HandleException(const std::string& message) {
    if (auto* app = qobject_cast<TApplication*>(QCoreApplication::instance()))
        app->HandleException(message);
    else
        ShowErrorBox(message, QApplication::activeWindow());
}

}  // namespace plumora
