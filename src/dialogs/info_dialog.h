#pragma once

#include <QDialog>
#include <QSize>
#include <string>

#include "dialog_host.h"

namespace plumora {

// What the three information dialogs share: a fixed client size, a title
// bar without system menu or close box, centring on the screen at every
// showing, an Esc key that does nothing, and the way links are opened.
//
// The dialog has no cancel button, so Esc is ignored. A window manager may
// still close it (Alt+F4 and the like): that ends the modal showing as a
// rejection and leaves the frame timer as it is, that is off.
class TInfoDialog : public QDialog {
    Q_OBJECT
public:
    void setVisible(bool visible) override;

protected:
    TInfoDialog(TDialogHost& host, const QString& name, const QString& caption,
                QSize clientSize, QWidget* parent);

    TDialogHost& Host() const { return Host_; }

    // Asks the desktop to open a web page or a mailto: address with this
    // dialog as owner, then ends the program at once if the main window is
    // in full screen; in a window the dialog stays open.
    void OpenEndpoint(const std::string& address);

    void keyPressEvent(QKeyEvent* event) override;

private:
    void CentreOnScreen();

    TDialogHost& Host_;
};

}  // namespace plumora
