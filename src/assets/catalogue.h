#pragma once

#include <cstdint>
#include <span>

#include "shell/platform/glyph_face.h"
#include "shell/platform/image_list.h"
#include "shell/platform/sound.h"

namespace plumora {

// Fills the image list with the game's 13 pictures, in catalogue order.
void LoadImageCatalogue(TDXImageList& list);
// Fills the sound list with "koniec", "zdech" and "stuk".
void LoadWaveCatalogue(TDXWaveList& list);

// The Advertisement dialog's picture: a 300 x 197 BMP file, 8 bits per pixel.
std::span<const uint8_t> AdvertisementBitmap();

// The worm counter's face: " -0123456789" in DejaVu Sans with a 35-pixel
// cell, drawn by the generator (the glyph canvas draws from it).
TGlyphFace CounterFace();

}  // namespace plumora
