#pragma once

#include <functional>

class QDialog;

namespace plumora::test {

struct TModalOutcome {
    int result = 0;
    // The action left the dialog open and a watchdog had to end it.
    bool hung = false;
};

// Runs dialog.exec() with `action` queued to run inside its modal loop.
// Should the dialog still be open a few seconds later, every open dialog is
// ended and the outcome says so, so a broken dialog fails instead of hanging.
TModalOutcome ExecWith(QDialog& dialog, const std::function<void()>& action);

// Queues `action` to run inside the next modal loop that starts, for a
// dialog that the one under test opens on top of itself.
void QueueInNextLoop(const std::function<void()>& action);

// Lets queued events (key presses, repaints) be handled.
void ProcessEvents();

}  // namespace plumora::test
