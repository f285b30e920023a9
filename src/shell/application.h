#pragma once

#include <QApplication>
#include <QString>

#include <functional>
#include <string>

namespace plumora {

// The application object: titled "Plumora", and the place where an error
// that escaped a handler ends up. The standard error box shows it and the
// program goes on.
class TApplication : public QApplication {
    Q_OBJECT
public:
    // The toolkit is given the program name only: the program reads no
    // options, and the toolkit's own (a window title, a style sheet file, a
    // plugin directory ...) must not act either. `argc` is set to 1 and
    // must, with `argv`, outlive the application, as the toolkit keeps both.
    TApplication(int& argc, char** argv);

    // Catches whatever an event handler let through and shows it.
    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the message of an error that no handler caught: by default in
    // the standard error box. Tests and tools replace the box with a handler.
    using TErrorHandler = std::function<void(const std::string& message)>;
    void SetErrorHandler(TErrorHandler handler) { ErrorHandler_ = std::move(handler); }
    void HandleException(const std::string& message);

private:
    TErrorHandler ErrorHandler_;
};

// Qt's own event dispatcher instead of GLib's, unless the user chose one
// (QT_NO_GLIB set, to anything): each wake of the loop costs less, and the
// program uses nothing that needs GLib's loop (no GTK dialogs). Call before
// the application object is made.
void PreferQtEventDispatcher();

// The application's title: window caption at start, caption of every box.
QString ApplicationTitle();

// Hands an uncaught error to the TApplication if there is one, otherwise
// shows the standard error box.
void HandleException(const std::string& message);

// Runs a handler; an error it raises is shown through HandleException and
// the program goes on.
template <typename THandler>
void Guarded(THandler&& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        HandleException(error.what());
    } catch (...) {
        HandleException("Unknown error");
    }
}

}  // namespace plumora
