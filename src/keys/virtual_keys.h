#pragma once

namespace plumora {

// Virtual-key codes of the keys the game knows by number, as both shells'
// key tables give them (the desktop's from Qt keys, the browser's from
// KeyboardEvent.code).
namespace vk {
constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19;
constexpr int Capital = 20, Escape = 27, Space = 32, Prior = 33, Next = 34, End = 35, Home = 36;
constexpr int Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46;
constexpr int Numpad0 = 96, Multiply = 106, Add = 107, Subtract = 109, Decimal = 110, Divide = 111;
constexpr int F1 = 112, F2 = 113, F11 = 122, F12 = 123;
}  // namespace vk

}  // namespace plumora
