#pragma once

#include <string>

#include "display.h"
#include "image_list.h"
#include "input.h"
#include "rect.h"
#include "sound.h"
#include "timer_switch.h"

namespace plumora {

class TDXSpriteEngine;

// What the game rules need of the main window: its components and three
// window services. The main window implements it; the rules reach it through
// the form reference Form1.
class TGameHost {
public:
    virtual ~TGameHost() = default;

    virtual TDXDraw& DXDraw1() = 0;
    virtual TDXImageList& DXImageList1() = 0;
    virtual TDXInput& DXInput1() = 0;
    virtual TTimerSwitch& DXTimer1() = 0;
    virtual TDXSpriteEngine& DXSpriteEngine1() = 0;
    virtual TDXWaveList& DXWaveList1() = 0;

    // The window's outer bounds on the screen, frame included.
    virtual TRect WindowBounds() const = 0;
    // The modal message box captioned with the application title, one OK
    // button; returns when it is closed.
    virtual void ShowMessage(const std::string& text) = 0;
    // Moves the mouse pointer to a screen position, where the desktop allows.
    virtual void SetCursorPos(int x, int y) = 0;
};

// The main window, set once at start-up and kept to the end.
extern TGameHost* Form1;

}  // namespace plumora
