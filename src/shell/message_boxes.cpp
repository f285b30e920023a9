#include "shell/message_boxes.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include "shell/application.h"

namespace plumora {

namespace {

// A box that goes to the middle of its screen once it knows its size, just
// before it appears.
class TCentredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);  // settles the box's size
        QScreen* s = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (!s) return;
        QRect place = frameGeometry();
        place.moveCenter(s->geometry().center());
        move(place.topLeft());
    }
};

// The owner keeps the box above the game window (also in full screen).
void RunBox(QMessageBox::Icon icon, const std::string& text, QWidget* owner) {
    TCentredMessageBox box(icon, ApplicationTitle(), QString::fromStdString(text), QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace

void ShowMessageBox(const std::string& text, QWidget* owner) { RunBox(QMessageBox::NoIcon, text, owner); }

void ShowErrorBox(const std::string& message, QWidget* owner) {
    RunBox(QMessageBox::Critical, message, owner);
}

}  // namespace plumora
