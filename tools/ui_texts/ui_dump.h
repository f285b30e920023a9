#pragma once

#include <QJsonArray>
#include <QJsonObject>

class QAction;
class QDialog;
class QMenu;
class QMenuBar;
class QMessageBox;

namespace plumora {

class TForm1;

namespace ui_dump {

// The items of a menu bar or a menu, in order: name (a submenu by its
// menu's name), caption with its "&", shortcut, and for a submenu its items.
QJsonArray MenuItems(const QList<QAction*>& items);

// The window's title and both menus as they stand now.
QJsonObject MenuState(const TForm1& form);

// A dialog's name, title, client size and every element that carries a
// name: kind, text (memo lines, tab captions), hint, place within the
// dialog's client area, font height and text colour. The dialog is shown
// offscreen for the moment it takes to lay it out.
QJsonObject Dialog(QDialog& dialog);

// A message box's title and button captions.
QJsonObject MessageBox(const QMessageBox& box);

}  // namespace ui_dump
}  // namespace plumora
