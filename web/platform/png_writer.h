#pragma once

#include <cstdint>
#include <vector>

#include "icon.h"

namespace plumora {

// A PNG file of a square RGBA picture (8 bits a channel), its pixels in
// stored (uncompressed) deflate blocks: no compressor needed, and the
// server's gzip does the compressing. Throws std::invalid_argument when the
// bytes do not match the size.
std::vector<uint8_t> EncodePng(const TIconImage& picture);

}  // namespace plumora
