// The main window's handlers in the page: the display's events, the key
// commands, the information dialogs with their buttons and links, pause,
// full screen and closing.
#include <algorithm>

#include "endpoints.h"
#include "game_handlers.h"
#include "web_form.h"
#include "key_table.h"

namespace plumora {

void TWebForm::DXTimer1Timer(int /*lagCount: the game is frame-locked*/) {
    // The first tick is at stage 1, whose pictures are there; the later
    // ones may not be decoded yet when the page has had no idle time.
    if (Ticked_) LoadLaterImages();
    Ticked_ = true;
    FrameTick();
}

void TWebForm::DXDraw1Initialize() { DXTimer1_.SetEnabled(true); }

void TWebForm::DXDraw1Finalize() { DXTimer1_.SetEnabled(false); }

void TWebForm::FormKeyDown(int virtualKey) {
    if (virtualKey == vk::Escape) EndGame();
    if (virtualKey == vk::F1) ShowHelp();
    if (virtualKey == vk::F11) ToggleFullScreen();
    if (virtualKey == vk::F2) StartNewGame();
    if (virtualKey == vk::Pause) TogglePause();
}

void TWebForm::MenuFileNewClick() { StartNewGame(); }

void TWebForm::MenuFilePauseClick() { TogglePause(); }

void TWebForm::MenuViewFullClick() { ToggleFullScreen(); }

void TWebForm::MenuHelpPomoc1Click() { ShowHelp(); }

void TWebForm::MenuFileCloseClick() { EndGame(); }

void TWebForm::ShowModal(const std::string& dialog) {
    ForgetKeys();
    OpenDialogs_.push_back(dialog);
    Page_.ShowDialog(dialog);
}

void TWebForm::CloseDialog(std::string_view dialog) {
    std::erase(OpenDialogs_, dialog);
}

// The three openers of the information dialogs: each stops the game first
// and leaves restarting it to the dialog's OK button.
void TWebForm::ShowHelp() {
    DXTimer1_.SetEnabled(false);
    ShowModal("PagesDlg");
}

void TWebForm::MenuHelpAboutClick() {
    DXTimer1_.SetEnabled(false);
    ShowModal("AboutBox");
}

void TWebForm::MenuHelpReklamaClick() {
    DXTimer1_.SetEnabled(false);
    ShowModal("OKBottomDlg");
}

void TWebForm::DialogOk(std::string_view dialog) {
    if (Ended_ || std::find(OpenDialogs_.begin(), OpenDialogs_.end(), dialog) == OpenDialogs_.end()) return;
    Guarded([&] {
        if (dialog == "AboutBox") {
            // Keeps the game stopped and shows the Advertisement over the
            // About box, which closes when that one does.
            DXTimer1_.SetEnabled(false);
            AdvertOverAbout_ = true;
            ShowModal("OKBottomDlg");
            return;
        }
        CloseDialog(dialog);
        if (dialog == "OKBottomDlg" && AdvertOverAbout_) {
            AdvertOverAbout_ = false;
            CloseDialog("AboutBox");
        }
        // The description's and the Advertisement's OK restart the game.
        DXTimer1_.SetEnabled(true);
    });
}

void TWebForm::Link(std::string_view dialog, std::string_view link) {
    if (Ended_ || std::find(OpenDialogs_.begin(), OpenDialogs_.end(), dialog) == OpenDialogs_.end()) return;
    const std::string mail = "mailto:";
    if (dialog == "AboutBox" && link == "Label6") OpenEndpoint(mail + AboutMailAddress);
    if (dialog == "AboutBox" && link == "Label7") OpenEndpoint(WebPageAddress);
    if (dialog == "OKBottomDlg" && link == "Button1") OpenEndpoint(WebPageAddress);
    if (dialog == "OKBottomDlg" && link == "Button2") OpenEndpoint(mail + AdvertMailAddress);
}

// Opens the address, then ends the game at once if it is in full screen;
// in a window the dialog stays open.
void TWebForm::OpenEndpoint(const std::string& address) {
    Page_.OpenAddress(address);
    if (Items_.at("MenuViewFull").Checked) EndGame();
}

void TWebForm::SetPauseCaptions(const std::string& caption) {
    SetCaption("MenuFilePause", caption);
    SetCaption("PopupPause", caption);
}

void TWebForm::TogglePause() {
    if (DXTimer1_.Enabled()) {
        DXTimer1_.SetEnabled(false);
        SetPauseCaptions("Play");
        Page_.SetTitle(" Plumora - Game Paused - Press \"Pause\" to play");
    } else {
        DXTimer1_.SetEnabled(true);
        Page_.SetTitle(" Plumora ");
        SetPauseCaptions("Pause [Pause]");
    }
}

void TWebForm::ToggleFullScreen(bool askBrowser) {
    DXDraw1_.StopDisplay();
    if (DXDraw1_.FullScreen()) {
        DXDraw1_.Options &= ~uint32_t(doFullScreen);
        SetChecked("MenuViewWindow", true);
        SetChecked("MenuViewFull", false);
        SetCaption("PopupFull", "Full Screen [F11]");
        if (askBrowser) Page_.SetFullScreen(false);
    } else {
        DXDraw1_.Options |= doFullScreen;
        SetChecked("MenuViewFull", true);
        SetChecked("MenuViewWindow", false);
        SetCaption("PopupFull", "Small Window [F11]");
        if (askBrowser) Page_.SetFullScreen(true);
    }
    StartDisplay();
}

}  // namespace plumora
