#pragma once

#include <cstdint>
#include <span>

#include "glyph_face.h"
#include "image_list.h"
#include "sound.h"

namespace plumora {

// Fills the image list with the game's 13 pictures, in catalogue order.
void LoadImageCatalogue(TDXImageList& list);
// The same 13 items, with the pictures of the stages after the first (the
// backgrounds "back2", "back3" and "back4") not decoded yet: those items are
// empty (0 x 0) until LoadLaterImage fills them. For a host that shows its
// first frame before it has decoded everything; a game starts at stage 1.
void LoadFirstStageImages(TDXImageList& list);
// Decodes one picture that LoadFirstStageImages left empty, the way
// LoadImageCatalogue decodes it, and builds its surface when the list's
// display is up; false when none was left.
bool LoadLaterImage(TDXImageList& list);
// Fills the sound list with "koniec", "zdech" and "stuk".
void LoadWaveCatalogue(TDXWaveList& list);

// The Advertisement dialog's picture: a 300 x 197 BMP file, 8 bits per pixel.
std::span<const uint8_t> AdvertisementBitmap();

// The worm counter's face: " -0123456789" in DejaVu Sans with a 35-pixel
// cell, drawn by the generator (the glyph canvas draws from it).
TGlyphFace CounterFace();

}  // namespace plumora
