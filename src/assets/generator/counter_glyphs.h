#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "truetype.h"

namespace plumora::assetgen {

// The characters the worm counter can show, and the height of its cell.
constexpr std::string_view kCounterCharacters = " -0123456789";
constexpr int kCounterCellHeight = 35;

// A glyph atlas: the given characters of the font drawn once, sized so that
// its Windows cell (ascent + descent) is cellHeight pixels, each glyph's
// origin on a whole pixel and its advance rounded to whole pixels.
//
// The file, every number little-endian:
//   u16 cell height     pixels, ascent + descent
//   u16 ascent          pixels from the top of the cell to the baseline
//   u16 glyph count
//   then per glyph, in the order of `characters`:
//     u8  character     (ASCII)
//     u16 advance       pixels from this glyph's origin to the next one's
//     i16 left          from the origin to the bitmap's first column
//     i16 top           from the top of the cell to the bitmap's first row
//     u16 width, u16 height   of the bitmap (0 x 0 for a glyph without ink)
//     width * height coverage bytes, rows top to bottom, 0 none .. 255 full
std::vector<uint8_t> EncodeGlyphAtlas(const TrueTypeFont& font, std::string_view characters, int cellHeight);

}  // namespace plumora::assetgen
