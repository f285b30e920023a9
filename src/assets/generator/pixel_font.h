#pragma once

#include <string_view>

#include "picture_canvas.h"

namespace plumora::assetgen {

// A small bitmap font: 5 x 8 cells (the bottom row for descenders), one
// pixel between letters.
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 8;

// Width in pixels of `text` at `scale`.
int TextWidth(std::string_view text, int scale);

// Draws `text` with its top-left corner at (x, y), each font pixel a
// scale x scale block; colour(x, y) picks the colour of each pixel drawn.
// With `outline` set, a one-block dark border is drawn round the letters.
void DrawText(Canvas& c, int x, int y, std::string_view text, int scale, Rgb colour, const Rgb* outline = nullptr);

}  // namespace plumora::assetgen
