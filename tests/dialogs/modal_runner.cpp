#include "modal_runner.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <memory>

namespace plumora::test {

namespace {

constexpr int kWatchdogMs = 10'000;
// How often a queued action looks whether its modal loop is running yet.
constexpr int kPollMs = 1;

void EndEveryOpenDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (dialog != nullptr && dialog->isVisible()) dialog->done(-1);
    }
}

int LoopLevel() { return QThread::currentThread()->loopLevel(); }

// Runs `action` once an event loop deeper than the present one runs with a
// modal dialog shown and active (`dialog` itself, when given). A zero timer
// is not enough: Qt's own dispatcher may run it while the dialog is being
// shown, before its modal loop has begun, where the keys it sends go
// nowhere and a done() is lost. Gives up after the watchdog's time.
void RunInNextLoop(const QDialog* dialog, const std::function<void()>& action) {
    const int level = LoopLevel();
    // Owned by the application object until it has run (or given up).
    auto* poll = new QTimer(QCoreApplication::instance());
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    poll->setInterval(kPollMs);
    QObject::connect(poll, &QTimer::timeout, [poll, waited, level, dialog, action] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool ready = LoopLevel() > level && modal != nullptr && modal->isVisible() &&
                           QApplication::activeWindow() == modal && (dialog == nullptr || modal == dialog);
        if (!ready && waited->elapsed() < kWatchdogMs) return;
        poll->stop();
        // Deleted once control is back in this loop, after the action's own
        // loops have ended.
        poll->deleteLater();
        if (ready) action();
    });
    poll->start();
}

}  // namespace

TModalOutcome ExecWith(QDialog& dialog, const std::function<void()>& action) {
    auto hung = std::make_shared<bool>(false);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [hung] {
        *hung = true;
        EndEveryOpenDialog();
    });
    watchdog.start(kWatchdogMs);
    RunInNextLoop(&dialog, action);
    TModalOutcome outcome;
    outcome.result = dialog.exec();
    outcome.hung = *hung;
    return outcome;
}

void QueueInNextLoop(const std::function<void()>& action) { RunInNextLoop(nullptr, action); }

void ProcessEvents() {
    QApplication::processEvents();
    QApplication::processEvents();
}

}  // namespace plumora::test
