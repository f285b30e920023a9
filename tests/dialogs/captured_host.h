#pragma once

#include <string>
#include <vector>

#include "dialog_host.h"

class QWidget;

namespace plumora::test {

// A dialog host that records what the dialogs ask of the main window and
// the desktop, in order, instead of doing it.
struct TCapturedHost {
    struct TOpenedAddress {
        std::string address;
        QWidget* owner;
    };

    bool timerEnabled = false;     // the opener has stopped the game
    bool fullScreen = false;
    std::vector<bool> timerCalls;  // every SetTimerEnabled value
    std::vector<TOpenedAddress> opened;
    int terminateCalls = 0;
    std::vector<std::string> log;  // "timer on", "timer off", "open <address>", "terminate"

    TDialogHost host{
        [this](bool enabled) {
            timerEnabled = enabled;
            timerCalls.push_back(enabled);
            log.push_back(enabled ? "timer on" : "timer off");
        },
        [this] { return fullScreen; },
        [this] {
            ++terminateCalls;
            log.push_back("terminate");
        },
        [this](const std::string& address, QWidget* owner) {
            opened.push_back({address, owner});
            log.push_back("open " + address);
        },
    };
};

}  // namespace plumora::test
