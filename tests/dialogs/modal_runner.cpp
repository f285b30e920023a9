#include "modal_runner.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace plumora::test {

namespace {

constexpr int kWatchdogMs = 5000;

void EndEveryOpenDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (dialog != nullptr && dialog->isVisible()) dialog->done(-1);
    }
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
    QueueInNextLoop([&watchdog, action] {
        watchdog.start(kWatchdogMs);
        action();
    });
    TModalOutcome outcome;
    outcome.result = dialog.exec();
    outcome.hung = *hung;
    return outcome;
}

void QueueInNextLoop(const std::function<void()>& action) {
    QTimer::singleShot(0, action);
}

void ProcessEvents() {
    QApplication::processEvents();
    QApplication::processEvents();
}

}  // namespace plumora::test
