#pragma once

#include "info_dialog.h"

class QPushButton;
class QTabWidget;
class QWidget;

namespace plumora {

class TBevelPanel;
class TMemo;

// The description dialog: what the game is about and how it is played,
// on three pages. Created once and reused, so it reopens on the page that
// was shown last.
class TPagesDlg : public TInfoDialog {
    Q_OBJECT
public:
    explicit TPagesDlg(TDialogHost& host, QWidget* parent = nullptr);

    // The dialog's elements, owned by it through their Qt parents.
    TBevelPanel* Panel1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    TMemo* Memo1 = nullptr;
    TMemo* Memo2 = nullptr;
    TMemo* Memo3 = nullptr;
    TBevelPanel* Panel2 = nullptr;
    QPushButton* OKBtn = nullptr;

public slots:
    // Resumes the game and closes the dialog.
    void OKBtnClick();
};

}  // namespace plumora
