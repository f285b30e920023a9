#pragma once

#include <string_view>

namespace plumora {

// Virtual-key codes of the keys the page knows by number.
namespace vk {
constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19;
constexpr int Capital = 20, Escape = 27, Space = 32, Prior = 33, Next = 34, End = 35, Home = 36;
constexpr int Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46;
constexpr int Numpad0 = 96, Multiply = 106, Add = 107, Subtract = 109, Decimal = 110, Divide = 111;
constexpr int F1 = 112, F2 = 113, F11 = 122, F12 = 123;
}  // namespace vk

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
