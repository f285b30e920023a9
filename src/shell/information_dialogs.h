#pragma once

#include <memory>

class QDialog;
class QWidget;

namespace plumora {

struct TDialogHost;

// The three information dialogs, made hidden once at start-up and kept to
// the end; they set the form references AboutBox, OKBottomDlg and PagesDlg
// and clear them when they go. The owner window keeps them above it, also
// in full screen.
class TInformationDialogs {
public:
    TInformationDialogs(TDialogHost& host, QWidget* owner);
    ~TInformationDialogs();
    TInformationDialogs(const TInformationDialogs&) = delete;
    TInformationDialogs& operator=(const TInformationDialogs&) = delete;

private:
    std::unique_ptr<QDialog> Advert_;
    std::unique_ptr<QDialog> About_;
    std::unique_ptr<QDialog> Pages_;
};

}  // namespace plumora
