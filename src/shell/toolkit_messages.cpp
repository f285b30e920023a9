#include "toolkit_messages.h"

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace plumora {

namespace {

void DropMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    // The one message the player must see: the toolkit ends the program
    // (status 1) right after it, and there is no screen left for a box.
    // The toolkit may report it more than once (the Wayland plugin from its
    // event thread and again from the main thread): one line all the same.
    static std::atomic_flag said = ATOMIC_FLAG_INIT;
    if (IsDisplayLost(message) && !said.test_and_set()) {
        std::fprintf(stderr, "plumora: the connection to the display was lost\n");
        std::fflush(stderr);
    }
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
