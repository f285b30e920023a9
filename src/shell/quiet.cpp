#include "shell/quiet.h"

#include <QtGlobal>

#include <cstdlib>

namespace plumora {

namespace {

void DropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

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
