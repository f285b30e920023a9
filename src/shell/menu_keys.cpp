#include "menu_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <utility>

#include "key_codes.h"

namespace plumora {

TMenuKeys::TMenuKeys(QWidget& window, QMenuBar& bar, std::vector<QMenu*> menus, TGameKey isGameKey)
    : QObject(&window), Window_(window), Bar_(bar), Menus_(std::move(menus)), IsGameKey_(std::move(isGameKey)) {
    Bar_.installEventFilter(this);
    for (QMenu* menu : Menus_) {
        menu->installEventFilter(this);
        // The menu is still the active pop-up while it hides: look once it is gone.
        connect(menu, &QMenu::aboutToHide, this,
                [this] { QTimer::singleShot(0, this, [this] { ClearLeftHighlight(); }); });
    }
}

bool TMenuKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (!IsGameKey_(VirtualKeyOf(key->key(), key->modifiers()))) return false;
    // A fresh press means the player plays on; a repeat of a key held from
    // before leaves an open menu open for the mouse.
    if (type == QEvent::KeyPress && !key->isAutoRepeat()) CloseMenus();
    QCoreApplication::sendEvent(&Window_, key);
    return true;
}

void TMenuKeys::CloseMenus() {
    for (QMenu* menu : Menus_)
        if (menu->isVisible()) menu->hide();
    LeaveMenuBar();
}

void TMenuKeys::LeaveMenuBar() {
    if (Bar_.activeAction() != nullptr || QApplication::focusWidget() == &Bar_) {
        // Esc is the bar's own way out: no item highlighted, no menu open,
        // and the keyboard back where it was.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&Bar_, &escape);
    }
    if (QApplication::focusWidget() == &Bar_) Window_.setFocus(Qt::OtherFocusReason);
}

void TMenuKeys::ClearLeftHighlight() {
    if (QApplication::activePopupWidget() != nullptr) return;  // another menu is open
    if (QApplication::focusWidget() == &Bar_ || Bar_.underMouse()) return;  // the bar's keyboard, or the pointer's
    if (Bar_.activeAction() != nullptr) LeaveMenuBar();
}

}  // namespace plumora
