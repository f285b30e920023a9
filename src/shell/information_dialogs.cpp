#include "information_dialogs.h"

#include <QDialog>

#include "about.h"
#include "opis.h"
#include "reklama.h"
#include "dialog_forms.h"
#include "x11_frame_hints.h"

namespace plumora {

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
    // The dialogs' border names a caption and nothing else: OK is the way out.
    for (QDialog* dialog : {Advert_.get(), About_.get(), Pages_.get()}) AskForCaptionOnlyFrame(*dialog);
}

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
