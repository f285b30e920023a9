#pragma once

#include <vector>

#include "shell/platform/display.h"

class QScreen;

namespace plumora {

// The modes full screen may use: the program does not switch the screen's
// resolution but scales its picture, so what the screen offers is its own
// size, at 16 and at 32 bits. None without a screen.
std::vector<TDisplayMode> ScreenModes(const QScreen* screen);

}  // namespace plumora
