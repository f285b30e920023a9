#pragma once

#include "info_dialog.h"

class QLabel;
class QPushButton;
class QWidget;

namespace plumora {

class TBevelPanel;
class TMemo;

// The Advertisement dialog: a picture and a few lines about the maker's
// other programs, with buttons to the web page and to a mail address.
// Created once and reused, so text typed into its memo stays.
class TOKBottomDlg : public TInfoDialog {
    Q_OBJECT
public:
    explicit TOKBottomDlg(TDialogHost& host, QWidget* parent = nullptr);

    // The dialog's elements, owned by it through their Qt parents.
    TBevelPanel* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    TMemo* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* OKBtn = nullptr;

public slots:
    // Opens the maker's web page.
    void Button1Click();
    // Opens a mail to the Advertisement address.
    void Button2Click();
    // Resumes the game and closes the dialog.
    void OKBtnClick();
};

}  // namespace plumora
