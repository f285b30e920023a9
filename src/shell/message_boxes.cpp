#include "shell/message_boxes.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include "shell/application.h"

namespace plumora {

namespace {

// The owner keeps the box above the game window (also in full screen); the
// box itself goes to the middle of the owner's screen, not of the owner.
void RunBox(QMessageBox::Icon icon, const std::string& text, QWidget* owner) {
    QMessageBox box(icon, ApplicationTitle(), QString::fromStdString(text), QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        box.adjustSize();
        QRect place = box.frameGeometry();
        place.moveCenter(screen->geometry().center());
        box.move(place.topLeft());
    }
    box.exec();
}

}  // namespace

void ShowMessageBox(const std::string& text, QWidget* owner) { RunBox(QMessageBox::NoIcon, text, owner); }

void ShowErrorBox(const std::string& message, QWidget* owner) {
    RunBox(QMessageBox::Critical, message, owner);
}

}  // namespace plumora
