#pragma once

#include <functional>
#include <string>

class QWidget;

namespace plumora {

// What the information dialogs need of the main window and the desktop.
struct TDialogHost {
    // Form1.DXTimer1.Enabled := value
    std::function<void(bool)> SetTimerEnabled;
    // Form1.MenuViewFull.Checked: the main window is in full screen.
    std::function<bool()> IsFullScreen;
    // Ends the application at once.
    std::function<void()> Terminate;
    // Asks the desktop to open a web page or a mailto: address, owned by
    // the given dialog window. The result is not looked at.
    std::function<void(const std::string& address, QWidget* owner)> OpenAddress;
};

}  // namespace plumora
