#pragma once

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
// user asked for them.
void KeepToolkitQuiet();

}  // namespace plumora
