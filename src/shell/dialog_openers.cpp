// The three openers of the information dialogs: each stops the game first
// and leaves restarting it to the dialog's OK button.
#include "dialogs/about.h"
#include "dialogs/opis.h"
#include "dialogs/reklama.h"
#include "shell/forms.h"
#include "shell/main_window.h"

namespace plumora {

namespace {

}  // namespace

// Shows a dialog modally; its result is not looked at. Before the dialogs
// are made (a window without them, as in tests) only the game stops.
// Afterwards the main window asks for the focus back: the window manager
// may hand it to another program when the dialog closes.
void TForm1::ShowModal(QDialog* dialog) {
    if (!dialog) return;
    dialog->exec();
    if (isVisible()) activateWindow();
}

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

}  // namespace plumora
