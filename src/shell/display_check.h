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

}  // namespace plumora
