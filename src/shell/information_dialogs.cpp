#include "shell/information_dialogs.h"

#include <QDialog>

#include "shell/forms.h"

#if PLUMORA_HAVE_DIALOGS
#include "dialogs/about.h"
#include "dialogs/opis.h"
#include "dialogs/reklama.h"
#endif

namespace plumora {

#if PLUMORA_HAVE_DIALOGS
// The About box leads on to the Advertisement dialog and keeps a reference
// to it, so that one is made first.
TInformationDialogs::TInformationDialogs(TDialogHost& host, QWidget* owner) {
    auto advert = std::make_unique<TOKBottomDlg>(host, owner);
    auto about = std::make_unique<TAboutBox>(host, *advert, owner);
    auto pages = std::make_unique<TPagesDlg>(host, owner);
    AboutBox = about.get();
    OKBottomDlg = advert.get();
    PagesDlg = pages.get();
    Advert_ = std::move(advert);
    About_ = std::move(about);
    Pages_ = std::move(pages);
}
#else
// Without the dialogs library the openers only stop the game.
TInformationDialogs::TInformationDialogs(TDialogHost&, QWidget*) {}
#endif

TInformationDialogs::~TInformationDialogs() {
    AboutBox = nullptr;
    OKBottomDlg = nullptr;
    PagesDlg = nullptr;
    // The About box refers to the Advertisement dialog: it goes first.
    Pages_.reset();
    About_.reset();
    Advert_.reset();
}

}  // namespace plumora
