// The three openers of the information dialogs: each stops the game first
// and leaves restarting it to the dialog's OK button.
#include "shell/forms.h"
#include "shell/main_window.h"

#if PLUMORA_HAVE_DIALOGS
#include "dialogs/about.h"
#include "dialogs/opis.h"
#include "dialogs/reklama.h"
#endif

namespace plumora {

namespace {

// Shows a dialog modally; its result is not looked at.
template <typename TDialog>
void ShowModal([[maybe_unused]] TDialog* dialog) {
#if PLUMORA_HAVE_DIALOGS
    if (dialog) dialog->exec();
#endif
}

}  // namespace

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
