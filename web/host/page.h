#pragma once

#include <string>

namespace plumora {

// What the game asks of the page around it: the title, the menu items, the
// message box, the three dialogs, opening addresses, full screen and the
// notice that the game has ended. The page shows the menus and dialogs
// itself and reports back what the player did.
class TPage {
public:
    virtual ~TPage() = default;

    virtual void SetTitle(const std::string& text) = 0;
    // A menu item by its component name; the caption marks its access key
    // with "&".
    virtual void SetItem(const std::string& name, const std::string& caption, bool checked, bool enabled) = 0;
    // The modal message box titled with the application's title; it comes
    // back closed (TWebForm::MessageClosed).
    virtual void ShowMessage(const std::string& text) = 0;
    // One of the dialogs "AboutBox", "OKBottomDlg", "PagesDlg", modal; its
    // OK comes back (TWebForm::DialogOk).
    virtual void ShowDialog(const std::string& name) = 0;
    // A web page or a mail address, in a new tab.
    virtual void OpenAddress(const std::string& address) = 0;
    // Asks the browser to show the game in full screen, or to leave it.
    virtual void SetFullScreen(bool on) = 0;
    // The timer and the sound have stopped for good: the page says so.
    virtual void GameEnded() = 0;
};

}  // namespace plumora
