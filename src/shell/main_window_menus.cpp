// The main menu MainMenu1 and the pop-up menu PopupMenu1. The bracketed key
// names in the captions only tell the keys: the keys themselves are the
// window's key commands, so no item carries a shortcut.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "application.h"
#include "check_mark_style.h"
#include "main_window.h"
#include "menu_keys.h"

namespace plumora {

// The window becomes the item's parent and so its owner: nothing else has to delete it. The name
// is kept as the object name, by which the item can be looked up among the window's children.
QAction* TForm1::NewItem(const char* name, const QString& caption) {
    auto* item = new QAction(caption, this);
    item->setObjectName(QLatin1String(name));
    return item;
}

// Each call makes a new separator. A widget holds an action only once and moves it when it is
// added again, so one separator could not serve several places in the same menu.
QAction* TForm1::NewSeparator(const char* name) {
    // No text: some styles draw a separator's text as a section heading.
    QAction* item = NewItem(name, QString());
    item->setSeparator(true);
    return item;
}

// Has to run before createMenus and connectActions, which both use the pointers set here.
void TForm1::createActions() {
    MenuFileNew = NewItem("MenuFileNew", QStringLiteral("&New Game [F2]"));
    N2 = NewSeparator("N2");
    MenuFilePause = NewItem("MenuFilePause", QStringLiteral("&Pause  [Pause]"));
    MenuFileLinia = NewSeparator("MenuFileLinia");
    MenuFileClose = NewItem("MenuFileClose", QStringLiteral("&Close  [ESC]"));
    N4 = NewSeparator("N4");
    MenuViewFull = NewItem("MenuViewFull", QStringLiteral("Full Screen  [F11]"));
    MenuViewWindow = NewItem("MenuViewWindow", QStringLiteral("Small Window [F11]"));
    N1 = NewSeparator("N1");
    MenuHelpPomoc1 = NewItem("MenuHelpPomoc1", QStringLiteral("&Help   [F1]"));
    MenuHelpAbout = NewItem("MenuHelpAbout", QStringLiteral("&About"));
    MenuHelpReklama = NewItem("MenuHelpReklama", QStringLiteral("A&dvertisement"));
    N3 = NewSeparator("N3");
    Close1 = NewItem("Close1", QStringLiteral("Close"));

    // The two View items are one group of check marks.
    ViewGroup = new QActionGroup(this);
    ViewGroup->setObjectName(QStringLiteral("GroupIndex1"));
    // Checking one item unchecks the other, and a click on the checked item cannot clear its mark.
    ViewGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (QAction* item : {MenuViewFull, MenuViewWindow}) {
        item->setCheckable(true);
        ViewGroup->addAction(item);
    }
    MenuViewFull->setChecked(false);
    MenuViewWindow->setChecked(true);

    // The pop-up has items of its own, so a change of state must be written to both menus:
    // SetPauseCaptions sets MenuFilePause and PopupPause, and ToggleFullScreen rewrites
    // PopupFull's text, since that item has no check mark.
    PopupNew = NewItem("PopupNew", QStringLiteral("New Game [F2]"));
    N5 = NewSeparator("N5");
    PopupPause = NewItem("PopupPause", QStringLiteral("Pause [Pause]"));
    N6 = NewSeparator("N6");
    PopupFull = NewItem("PopupFull", QStringLiteral("Full Screen [F11]"));
    N7 = NewSeparator("N7");
    PopupHelp = NewItem("PopupHelp", QStringLiteral("Help  [F1]"));
    PopupAbout = NewItem("PopupAbout", QStringLiteral("About"));
    N8 = NewSeparator("N8");
    PopupClose = NewItem("PopupClose", QStringLiteral("Close  [Esc]"));
}

// The menus only refer to the actions, which still belong to the window.
void TForm1::createMenus() {
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

    MenuFile = new QMenu(QStringLiteral("&File"), this);
    MenuFile->setObjectName(QStringLiteral("MenuFile"));
    MenuFile->addActions({MenuFileNew, N2, MenuFilePause, MenuFileLinia, MenuFileClose});

    View1 = new QMenu(QStringLiteral("View"), this);
    View1->setObjectName(QStringLiteral("View1"));
    View1->addActions({MenuViewFull, MenuViewWindow});
    // Made after the menu, so that it is destroyed after it too.
    auto* checkMarks = new TCheckMarkStyle;
    // setStyle does not take ownership, so the window is made the owner.
    checkMarks->setParent(this);
    View1->setStyle(checkMarks);

    MenuHelp = new QMenu(QStringLiteral("&Help"), this);
    MenuHelp->setObjectName(QStringLiteral("MenuHelp"));
    MenuHelp->addActions({MenuHelpPomoc1, MenuHelpAbout, MenuHelpReklama});

    // The menu bar carries separators and "Close", which acts at once.
    MainMenu1->addMenu(MenuFile);
    MainMenu1->addAction(N4);
    MainMenu1->addMenu(View1);
    MainMenu1->addAction(N1);
    MainMenu1->addMenu(MenuHelp);
    MainMenu1->addAction(N3);
    MainMenu1->addAction(Close1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addActions(
        {PopupNew, N5, PopupPause, N6, PopupFull, N7, PopupHelp, PopupAbout, N8, PopupClose});

    // The same four menus go to TMenuKeys below. A new menu belongs in both lists: one left out of
    // the second would take game keys as its own navigation.
    for (QMenu* menu : {MenuFile, View1, MenuHelp, PopupMenu1}) WatchMenu(menu);
    // The game's keys stay the game's while a menu is open or the bar has
    // the keyboard.
    MenuKeys_ = new TMenuKeys(*this, *MainMenu1, {MenuFile, View1, MenuHelp, PopupMenu1},
                              [this](int virtualKey) { return IsGameKey(virtualKey); });
}

// The test TMenuKeys applies to each key press and release. It reads the bindings afresh on every
// call, so there is no copy to keep in step.
bool TForm1::IsGameKey(int virtualKey) const {
    // Without this, a key with code 0 would match any slot that holds 0.
    if (virtualKey <= 0) return false;
    for (const auto& keys : DXInput1_.Keyboard.Assigns)
        for (const uint8_t key : keys)
            if (key == virtualKey) return true;
    return false;
}

void TForm1::OnClick(QAction* item, void (TForm1::*handler)()) {
    // Bound to triggered, which setChecked does not emit: ToggleFullScreen can set the check marks
    // without calling itself again. The handler is captured by value because the connection
    // outlives this call.
    connect(item, &QAction::triggered, this, [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
}

// To be run once: a second run would connect each item twice, and one click on Pause would then
// stop the game and start it again.
void TForm1::connectActions() {
    OnClick(MenuFileNew, &TForm1::MenuFileNewClick);
    OnClick(MenuFilePause, &TForm1::MenuFilePauseClick);
    OnClick(MenuFileClose, &TForm1::MenuFileCloseClick);
    OnClick(MenuViewFull, &TForm1::MenuViewFullClick);
    // Both View items run the same toggle, so the result depends on the current display mode, not
    // on which item was clicked.
    OnClick(MenuViewWindow, &TForm1::MenuViewFullClick);
    OnClick(MenuHelpPomoc1, &TForm1::MenuHelpPomoc1Click);
    OnClick(MenuHelpAbout, &TForm1::MenuHelpAboutClick);
    OnClick(MenuHelpReklama, &TForm1::MenuHelpReklamaClick);
    OnClick(Close1, &TForm1::MenuFileCloseClick);

    OnClick(PopupNew, &TForm1::MenuFileNewClick);
    OnClick(PopupPause, &TForm1::MenuFilePauseClick);
    OnClick(PopupFull, &TForm1::MenuViewFullClick);
    OnClick(PopupHelp, &TForm1::MenuHelpPomoc1Click);
    OnClick(PopupAbout, &TForm1::MenuHelpAboutClick);
    OnClick(PopupClose, &TForm1::MenuFileCloseClick);
}

}  // namespace plumora
