#pragma once

namespace plumora {

// The main window's client area below the menu bar, which the display fills.
constexpr int ClientWidth = 632;
constexpr int ClientHeight = 434;
// The outer window, frame included, never exceeds this.
constexpr int MaxWindowWidth = 640;
constexpr int MaxWindowHeight = 480;

}  // namespace plumora
