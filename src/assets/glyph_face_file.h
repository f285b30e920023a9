#pragma once

#include <cstdint>
#include <span>

#include "glyph_face.h"

namespace plumora {

// Reads a glyph atlas as the asset generator writes it (the layout is
// described in assets/generator/counter_glyphs.h). Throws
// std::runtime_error when the bytes are cut short, run on past the last
// glyph or hold a cell height of 0.
TGlyphFace ReadGlyphFace(std::span<const uint8_t> bytes);

}  // namespace plumora
