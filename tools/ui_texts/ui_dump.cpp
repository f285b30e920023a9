/*
 * Reads live Qt menus, dialogs and message boxes into JSON. Menus and message boxes are read as
 * they stand, while a dialog is first shown and its tab pages are turned so that Qt lays them out.
 * Its widget tree is then walked depth first into one flat list of named elements, each described
 * by its kind. Reading a dialog runs the event loop for a moment, so it needs the application
 * object and lets other pending events be handled too.
 */
#include "ui_dump.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "bevel_panel.h"
#include "link_label.h"
#include "main_window.h"

namespace plumora::ui_dump {

namespace {

QJsonArray Array(const QStringList& strings) {
    QJsonArray array;
    for (const QString& s : strings) array.append(s);
    return array;
}

QJsonArray Rect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// Gives "#rrggbb"; the alpha part is dropped, so two colours that differ only in transparency look
// the same.
QString Colour(const QColor& c) { return c.name(QColor::HexRgb); }

// Qt's own parts of a widget (a tab widget's bar, a memo's viewport) carry
// names that begin with "qt_"; the program's elements carry their own.
bool IsProgramElement(const QWidget& widget) {
    const QString name = widget.objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// Writes the fields common to all elements, then those of the first kind that fits. The order of
// the casts matters: a derived class must be tested before its base, or it would be reported as
// the base.
QJsonObject Element(const QDialog& dialog, const QWidget& widget) {
    QJsonObject element{{"name", widget.objectName()}};
    // The place within the dialog's client area.
    element["geometry"] = Rect(QRect(widget.mapTo(&dialog, QPoint(0, 0)), widget.size()));
    // Qt gives -1 here when the font's size was set in points.
    element["fontPixels"] = widget.font().pixelSize();
    if (!widget.toolTip().isEmpty()) element["hint"] = widget.toolTip();

    if (auto* link = qobject_cast<const TLinkLabel*>(&widget)) {
        element["kind"] = "link";
        element["text"] = link->text();
        element["color"] = Colour(link->palette().color(QPalette::WindowText));
        element["underline"] = link->font().underline();
    } else if (auto* label = qobject_cast<const QLabel*>(&widget)) {
        // A QLabel shows either text or a picture, so a null pixmap marks a text label.
        if (label->pixmap().isNull()) {
            element["kind"] = "label";
            element["text"] = label->text();
            element["color"] = Colour(label->palette().color(QPalette::WindowText));
            element["wordWrap"] = label->wordWrap();
        } else {
            element["kind"] = "image";
            element["size"] = QJsonArray{label->pixmap().width(), label->pixmap().height()};
        }
    } else if (auto* button = qobject_cast<const QPushButton*>(&widget)) {
        element["kind"] = "button";
        element["text"] = button->text();
        element["default"] = button->isDefault();
    } else if (auto* memo = qobject_cast<const QPlainTextEdit*>(&widget)) {
        element["kind"] = "memo";
        // An empty memo gives one empty line, and a newline at the end of the text gives a last
        // empty entry.
        element["lines"] = Array(memo->toPlainText().split(QLatin1Char('\n')));
        element["readOnly"] = memo->isReadOnly();
        element["color"] = Colour(memo->palette().color(QPalette::Text));
        // True only for the always-on policy; a bar that appears when needed counts as false even
        // while it is visible.
        element["verticalScrollBar"] = memo->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
    } else if (auto* pages = qobject_cast<const QTabWidget*>(&widget)) {
        element["kind"] = "tabs";
        QJsonArray tabs;
        for (int i = 0; i < pages->count(); ++i)
            tabs.append(QJsonObject{{"name", pages->widget(i)->objectName()}, {"caption", pages->tabText(i)}});
        element["tabs"] = tabs;
        element["current"] = pages->currentWidget() ? pages->currentWidget()->objectName() : QString();
    } else if (auto* panel = qobject_cast<const TBevelPanel*>(&widget)) {
        element["kind"] = "panel";
        element["color"] = Colour(panel->palette().color(QPalette::Window));
    } else {
        // The fallback for any other named widget, the pages of a tab widget among them.
        element["kind"] = "page";
    }
    return element;
}

// The parts inside these are the toolkit's (a tab bar's scroll buttons, a
// memo's scroll bars), not the program's.
bool HoldsOnlyToolkitParts(const QWidget& widget) {
    // Stops the descent only: a named button or memo is still listed itself. QTabWidget is absent
    // here on purpose of the walk, since the program's pages lie below it.
    return qobject_cast<const QTabBar*>(&widget) || qobject_cast<const QAbstractScrollArea*>(&widget) ||
           qobject_cast<const QAbstractButton*>(&widget);
}

// Every named element below `parent`, depth first in the order of the
// widget tree.
void Elements(const QDialog& dialog, const QWidget& parent, QJsonArray& out) {
    // The children include layouts and other objects that are not widgets, which the cast turns
    // into null. Hidden widgets are not left out, so the pages behind the current tab are listed
    // too.
    for (QObject* child : parent.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget) continue;
        if (IsProgramElement(*widget)) out.append(Element(dialog, *widget));
        // Also done for a widget that was not listed: named elements can sit inside an unnamed
        // container or one of Qt's own, such as the stack that holds the tab pages.
        if (!HoldsOnlyToolkitParts(*widget)) Elements(dialog, *widget, out);
    }
}

}  // namespace

QJsonArray MenuItems(const QList<QAction*>& items) {
    QJsonArray out;
    for (const QAction* item : items) {
        const QMenu* submenu = item->menu();
        // An entry that opens a submenu goes by the menu's name, not by that of its action.
        QJsonObject entry{{"name", submenu ? submenu->objectName() : item->objectName()}};
        if (item->isSeparator()) {
            entry["separator"] = true;
        } else {
            // The text keeps its mnemonic mark, as in "&File".
            entry["caption"] = item->text();
            // The portable form does not change with the platform or language; it is empty when
            // there is no shortcut.
            entry["shortcut"] = item->shortcut().toString(QKeySequence::PortableText);
            entry["checkable"] = item->isCheckable();
            entry["checked"] = item->isChecked();
            entry["enabled"] = item->isEnabled();
            // Recurses to any depth; entries without a submenu have no "items" key.
            if (submenu) entry["items"] = MenuItems(submenu->actions());
        }
        out.append(entry);
    }
    return out;
}

QJsonObject MenuState(const TForm1& form) {
    return {
        {"title", form.windowTitle()},
        {"menuBar", MenuItems(form.MainMenu1->actions())},
        {"popupMenu", MenuItems(form.PopupMenu1->actions())},
    };
}

QJsonObject Dialog(QDialog& dialog) {
    // Shown (offscreen) for a moment, so that the pages and memos are laid
    // out as on the screen.
    dialog.show();
    // Showing a widget leaves layout work in the event queue; without this the geometry read later
    // could be stale.
    QCoreApplication::processEvents();
    // A page is laid out only while it is shown: each in turn, then the
    // first shown one again.
    for (QTabWidget* pages : dialog.findChildren<QTabWidget*>()) {
        const int current = pages->currentIndex();
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            QCoreApplication::processEvents();
        }
        // Must happen before the elements are read, as a tab widget's "current" would otherwise
        // name the last page.
        pages->setCurrentIndex(current);
    }
    QJsonArray elements;
    // The dialog is only the starting point and is not in its own list.
    Elements(dialog, dialog, elements);
    const QColor face = dialog.palette().color(QPalette::Window);
    QJsonObject out{
        {"name", dialog.objectName()},
        {"title", dialog.windowTitle()},
        {"clientSize", QJsonArray{dialog.width(), dialog.height()}},
        {"fontPixels", dialog.font().pixelSize()},
        {"color", Colour(face)},
        {"elements", elements},
    };
    // Hide only after everything has been read. The dialog ends hidden even if it was visible
    // before the call.
    dialog.hide();
    return out;
}

QJsonObject MessageBox(const QMessageBox& box) {
    QJsonArray buttons;
    for (const QAbstractButton* button : box.buttons()) buttons.append(button->text());
    return {{"title", box.windowTitle()}, {"buttons", buttons}};
}

}  // namespace plumora::ui_dump
