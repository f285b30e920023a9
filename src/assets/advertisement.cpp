/*
 * Hands out the advertisement's embedded bytes without decoding them here.
 */
#include "assets/catalogue.h"
#include "assets/embedded_files.h"

namespace plumora {

std::span<const uint8_t> AdvertisementBitmap() { return EmbeddedFile("advert.bmp"); }

}  // namespace plumora
