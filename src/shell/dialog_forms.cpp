/*
 * Defines the dialog pointers, null at first so ShowModal skips them.
 */
#include "dialog_forms.h"

namespace plumora {

TAboutBox* AboutBox = nullptr;
TOKBottomDlg* OKBottomDlg = nullptr;
TPagesDlg* PagesDlg = nullptr;

}  // namespace plumora
