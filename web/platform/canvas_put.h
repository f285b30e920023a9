#pragma once

#include <cstdint>

#include "rect.h"

namespace plumora {

// Puts the rectangle `dirty` of an RGBA picture in the module's memory
// (width x height pixels) into the page's canvas #playfield, at the same
// place. The canvas reads the picture straight from that memory, so the
// picture must stay where it is; after the canvas lost its pixels (a
// restored context) it is put again whole from there.
void PutIntoCanvas(const uint8_t* rgba, int width, int height, const TRect& dirty);

}  // namespace plumora
