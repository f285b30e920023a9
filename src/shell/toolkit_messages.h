#pragma once

class QString;

namespace plumora {

// The program logs nothing; whatever the user must know goes in a message
// box.

// Whether the user asked for the toolkit's messages (QT_LOGGING_RULES or
// QT_LOGGING_CONF is set).
bool ToolkitDebugAsked();

// Before the toolkit starts: without a session bus address the bus library
// is told there is none, so that it does not try to start one through
// dbus-launch.
void NoBusAutolaunch();

// From the moment the display is open: the toolkit's messages (a missing
// browser, no session bus, no runtime directory ...) are dropped unless the
// user asked for them. The loss of the display is the exception: it gets
// one line, "plumora: the connection to the display was lost", before the
// toolkit ends the program with status 1.
void KeepToolkitQuiet();

// Whether a toolkit message tells that the connection to the display (the
// X server or the Wayland compositor) broke.
bool IsDisplayLost(const QString& message);

}  // namespace plumora
