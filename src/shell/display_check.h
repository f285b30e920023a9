#pragma once

#include <optional>
#include <string>

namespace plumora {

// Why no graphical display can be used, if it is plain from the
// environment: neither DISPLAY nor WAYLAND_DISPLAY is set and no Qt platform
// is named. Empty when a display may be there.
std::optional<std::string> MissingDisplayReason();

// While the application object opens the display, the toolkit's messages
// are held back; if it cannot open one, a single line goes to standard
// error and the program exits with status 1 instead of aborting with a
// backtrace. DisplayOpened passes the held messages on and ends the watch.
void WatchDisplayOpening();
void DisplayOpened();

// Before the display is opened: a write to a display server that has gone
// fails with EPIPE instead of ending the program by SIGPIPE, so the toolkit
// sees the broken connection and the loss is reported as such (a large
// frame in full screen is often mid-write when the server ends).
void SurviveBrokenDisplayPipe();

}  // namespace plumora
