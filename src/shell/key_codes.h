#pragma once

#include <Qt>

#include "virtual_keys.h"

namespace plumora {

// The virtual-key code of a Qt key: letters, digits, arrows, the keypad's
// digits (keypad modifier), Space, Enter/Return, Shift, Ctrl, Alt, F1..F12,
// Esc, Pause and the editing keys. 0 for a key without one.
int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

}  // namespace plumora
