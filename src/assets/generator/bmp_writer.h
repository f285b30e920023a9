#pragma once

#include <cstdint>
#include <vector>

#include "picture_canvas.h"

namespace plumora::assetgen {

// An uncompressed, bottom-up BMP file with a colour table of 2^bits entries
// (1, 4 or 8 bits per pixel). Every painted pixel must be one of the palette's
// colours; empty pixels are written as `empty`, which must be in it too.
// Throws std::runtime_error for a colour the palette lacks.
std::vector<uint8_t> EncodeIndexedBmp(const Canvas& picture, int bitCount, const std::vector<Rgb>& palette,
                                      Rgb empty);

// The colours a picture uses, in order of first appearance (top row first).
std::vector<Rgb> ColoursUsed(const Canvas& picture);

}  // namespace plumora::assetgen
