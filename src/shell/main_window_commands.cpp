// The main window's handlers: the display's events, the key commands, the
// information dialogs' openers, pause, full screen and closing.
#include <QAction>
#include <QCoreApplication>

#include "about.h"
#include "opis.h"
#include "reklama.h"
#include "engine.h"
#include "game_handlers.h"
#include "dxdraw_view.h"
#include "dialog_forms.h"
#include "key_codes.h"
#include "main_window.h"

namespace plumora {

void TForm1::DXTimer1Timer(int /*lagCount: the game is frame-locked*/) {
    // Stage 1's pictures are there from the start; a tick at another stage
    // draws its background first, so it may have to decode it now (when
    // the game got there before the event loop got to it).
    if (GameState.Stage != 1) LoadLaterImages();
    FrameTick();
}

void TForm1::DXDraw1Initialize() { DXTimer1_.SetEnabled(true); }

void TForm1::DXDraw1Finalize() { DXTimer1_.SetEnabled(false); }

void TForm1::FormKeyDown(int virtualKey) {
    if (virtualKey == vk::Escape) close();
    if (virtualKey == vk::F1) ShowHelp();
    if (virtualKey == vk::F11) ToggleFullScreen();
    if (virtualKey == vk::F2) StartNewGame();
    if (virtualKey == vk::Pause) TogglePause();
}

void TForm1::MenuFileNewClick() { StartNewGame(); }

void TForm1::MenuFilePauseClick() { TogglePause(); }

void TForm1::MenuViewFullClick() { ToggleFullScreen(); }

void TForm1::MenuHelpPomoc1Click() { ShowHelp(); }

void TForm1::MenuFileCloseClick() { QCoreApplication::exit(0); }

// Shows a dialog modally; its result is not looked at. Before the dialogs
// are made (a window without them, as in tests) only the game stops.
// Afterwards the main window asks for the focus back: the window manager
// may hand it to another program when the dialog closes.
void TForm1::ShowModal(QDialog* dialog) {
    if (!dialog) return;
    dialog->exec();
    if (isVisible()) activateWindow();
}

// The three openers of the information dialogs: each stops the game first
// and leaves restarting it to the dialog's OK button.
void TForm1::ShowHelp() {
    DXTimer1_.SetEnabled(false);
    ShowModal(PagesDlg);
}

void TForm1::MenuHelpAboutClick() {
    DXTimer1_.SetEnabled(false);
    ShowModal(AboutBox);
}

void TForm1::MenuHelpReklamaClick() {
    DXTimer1_.SetEnabled(false);
    ShowModal(OKBottomDlg);
}

void TForm1::SetPauseCaptions(const QString& caption) {
    MenuFilePause->setText(caption);
    PopupPause->setText(caption);
}

void TForm1::TogglePause() {
    if (DXTimer1_.Enabled()) {
        DXTimer1_.SetEnabled(false);
        SetPauseCaptions(QStringLiteral("Play"));
        setWindowTitle(QStringLiteral(" Plumora - Game Paused - Press \"Pause\" to play"));
    } else {
        DXTimer1_.SetEnabled(true);
        setWindowTitle(QStringLiteral(" Plumora "));
        SetPauseCaptions(QStringLiteral("Pause [Pause]"));
    }
}

void TForm1::ToggleFullScreen() {
    DXDraw1_.StopDisplay();
    if (DXDraw1_.FullScreen()) {
        RestoreWindowPlacement();
        DXDrawView_->unsetCursor();
        SetBorderStyle(bsSizeable);
        DXDraw1_.Options &= ~uint32_t(doFullScreen);
        // The newly checked item first: the group then clears the other.
        MenuViewWindow->setChecked(true);
        MenuViewFull->setChecked(false);
        PopupFull->setText(QStringLiteral("Full Screen [F11]"));
    } else {
        SaveWindowPlacement();
        SetBorderStyle(bsNone);
        DXDraw1_.Options |= doFullScreen;
        MenuViewFull->setChecked(true);
        MenuViewWindow->setChecked(false);
        PopupFull->setText(QStringLiteral("Small Window [F11]"));
    }
    StartDisplay();
}

}  // namespace plumora
