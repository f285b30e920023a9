#include "info_dialog.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "dialog_font.h"

namespace plumora {

namespace {

// Caption only: no system menu, no close, minimise or maximise box.
constexpr Qt::WindowFlags kFrameFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// The font of every element that does not set its own.
constexpr int kDefaultFontPixels = 11;

}  // namespace

TInfoDialog::TInfoDialog(TDialogHost& host, const QString& name, const QString& caption,
                         QSize clientSize, QWidget* parent)
    : QDialog(parent, kFrameFlags), Host_(host) {
    setObjectName(name);
    setWindowTitle(caption);
    setFixedSize(clientSize);
    setSizeGripEnabled(false);
    setFont(DialogFont(kDefaultFontPixels));
}

void TInfoDialog::setVisible(bool visible) {
    if (visible && !isVisible()) CentreOnScreen();
    QDialog::setVisible(visible);
}

void TInfoDialog::CentreOnScreen() {
    QScreen* screen = this->screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    // The client area is centred: the frame's size is not known before the
    // window manager has framed the window once.
    QRect client(QPoint(0, 0), size());
    client.moveCenter(screen->geometry().center());
    setGeometry(client);
}

void TInfoDialog::OpenEndpoint(const std::string& address) {
    Host_.OpenAddress(address, this);
    if (Host_.IsFullScreen()) Host_.Terminate();
}

void TInfoDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace plumora
