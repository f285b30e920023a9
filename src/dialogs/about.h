#pragma once

#include "info_dialog.h"

class QLabel;
class QPushButton;
class QWidget;

namespace plumora {

class TBevelPanel;
class TLinkLabel;
class TOKBottomDlg;

// The About box. Its OK leads on to the Advertisement dialog, shown on top
// of it; the About box closes when that one returns.
class TAboutBox : public TInfoDialog {
    Q_OBJECT
public:
    TAboutBox(TDialogHost& host, TOKBottomDlg& advert, QWidget* parent = nullptr);

    // The dialog's elements, owned by it through their Qt parents.
    TBevelPanel* Panel1 = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Comments = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label5 = nullptr;
    TLinkLabel* Label6 = nullptr;
    TLinkLabel* Label7 = nullptr;
    QPushButton* OKButton = nullptr;

public slots:
    // Keeps the game stopped, shows the Advertisement dialog modally, then
    // closes the About box.
    void OKButtonClick();
    // Opens a mail to the About address.
    void Label6Click();
    // Opens the maker's web page.
    void Label7Click();

private:
    TOKBottomDlg& Advert_;
};

}  // namespace plumora
