#pragma once

#include <vector>

#include "display.h"

class QScreen;

namespace plumora {

// The modes full screen may use: the program does not switch the screen's
// resolution but scales its picture into it, so every mode the screen can
// hold is on offer: 640 x 480 where the screen is at least that large, and
// the screen's own size, each at 16 and at 32 bits. None without a screen.
std::vector<TDisplayMode> ScreenModes(const QScreen* screen);

}  // namespace plumora
