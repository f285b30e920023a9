#pragma once

#include <string_view>

#include "virtual_keys.h"

namespace plumora {

// The virtual-key code of a physical key named by its KeyboardEvent.code
// ("KeyA", "ArrowLeft", "Numpad8", "F11" ...), as the desktop's key table
// gives it: letters, digits, arrows, the keypad's digits and operators,
// Space, Enter, Shift, Ctrl, Alt, F1..F12, Esc, Pause and the editing keys.
// The keypad's Enter is the main Enter. 0 for a key without one.
int VirtualKeyOfCode(std::string_view code);

// A small number for each key the table knows (1 and up), the same for a
// key's press and release whatever the modifiers; 0 for any other key.
int KeyIdOfCode(std::string_view code);

}  // namespace plumora
