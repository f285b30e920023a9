#include "display_check.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "toolkit_messages.h"

namespace plumora {

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// The toolkit reports through a plain function; what it said while the
// display was being opened waits here.
QStringList& HeldMessages() {
    static QStringList held;
    return held;
}

void WhileOpening(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        HeldMessages().append(qFormatLogMessage(type, context, message));
        return;
    }
    // The first thing the toolkit complained of says why, e.g. "could not
    // connect to display :1"; its own fatal text is advice for developers.
    const QString why = HeldMessages().isEmpty() ? message : HeldMessages().first();
    std::fprintf(stderr, "plumora: cannot open the graphical display (%s)\n",
                 qPrintable(why.section(QLatin1Char('\n'), 0, 0).trimmed()));
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

std::optional<std::string> MissingDisplayReason() {
    if (IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")) return std::nullopt;
    return std::string("DISPLAY is not set");
}

void WatchDisplayOpening() { qInstallMessageHandler(WhileOpening); }

void SurviveBrokenDisplayPipe() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
}

void DisplayOpened() {
    qInstallMessageHandler(nullptr);
    // What the toolkit said on the way is shown only to a user who asked.
    if (ToolkitDebugAsked())
        for (const QString& line : HeldMessages()) std::fprintf(stderr, "%s\n", qPrintable(line));
    HeldMessages().clear();
}

}  // namespace plumora
