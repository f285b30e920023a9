#pragma once

#include <QObject>

#include <functional>
#include <vector>

class QMenu;
class QMenuBar;
class QWidget;

namespace plumora {

// Keeps the keys the game plays with away from the menus. A game key (one
// bound to an input state: arrows, Space, K/J/H/L ...) that reaches the menu
// bar or an open menu does not walk or choose in them: its press closes the
// menus and the key goes to the game window, as do its repeats and its
// release (a key held while a menu was opened comes up in the game). So no
// run of game keys can reach a command, the menu bar's Close included. Esc
// and the access keys stay the menus' own: Esc while the menu bar has the
// keyboard only leaves the menu bar.
//
// When the last menu has closed, a menu-bar item left highlighted without
// the keyboard (walked onto by the keys of a closing menu) is cleared, so
// that the bar looks as it acts: the keyboard belongs to the game.
class TMenuKeys : public QObject {
public:
    using TGameKey = std::function<bool(int virtualKey)>;
    TMenuKeys(QWidget& window, QMenuBar& bar, std::vector<QMenu*> menus, TGameKey isGameKey);

    // Closes any open menu and takes the keyboard from the menu bar.
    void CloseMenus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LeaveMenuBar();
    // After a menu closed: a highlight the bar kept without the keyboard goes.
    void ClearLeftHighlight();

    QWidget& Window_;
    QMenuBar& Bar_;
    std::vector<QMenu*> Menus_;
    TGameKey IsGameKey_;
};

}  // namespace plumora
