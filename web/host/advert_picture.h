#pragma once

#include <cstdint>
#include <vector>

namespace plumora {

// The Advertisement dialog's picture as the page's canvas takes it: RGBA
// bytes, rows top to bottom, opaque.
struct TRgbaPicture {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgba;
};

// Decoded from the catalogue's BMP file; an empty picture when it cannot
// be read (the dialog then shows the empty place, as the desktop does).
TRgbaPicture AdvertisementPicture();

}  // namespace plumora
