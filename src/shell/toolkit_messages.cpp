#include "toolkit_messages.h"

#include <QString>
#include <QtGlobal>

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>

namespace plumora {

namespace {

// Straight to the descriptor: nothing waits in a buffer that the toolkit's
// _exit would drop.
void SayDisplayLost() {
    static constexpr char line[] = "plumora: the connection to the display was lost\n";
    const char* rest = line;
    size_t left = sizeof line - 1;
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, rest, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        rest += written;
        left -= size_t(written);
    }
}

void DropMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    // The one message the player must see: the toolkit ends the program
    // (_exit, status 1) right after it, and there is no screen left for a
    // box. The Wayland plugin may report it from its event thread and from
    // the main thread at once, each ending the process after: one line, and
    // the second report waits here until it is out, so that neither ends
    // the program before.
    static std::once_flag said;
    if (IsDisplayLost(message)) std::call_once(said, SayDisplayLost);
}

}  // namespace

bool IsDisplayLost(const QString& message) {
    // "The X11 connection broke (error 1). Did the X11 server die?" and
    // "The Wayland connection broke. Did the Wayland compositor die?"
    return message.contains(QLatin1String("connection broke"));
}

bool ToolkitDebugAsked() {
    return qEnvironmentVariableIsSet("QT_LOGGING_RULES") || qEnvironmentVariableIsSet("QT_LOGGING_CONF");
}

void NoBusAutolaunch() {
    // "disabled:" is the bus library's address for "no bus": connecting
    // fails at once instead of autolaunching one.
    if (!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

void KeepToolkitQuiet() { qInstallMessageHandler(ToolkitDebugAsked() ? nullptr : DropMessage); }

}  // namespace plumora
