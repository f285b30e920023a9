/*
 * Copies the catalogue's bitmap pixel by pixel into a flat RGBA array; a standard exception while
 * decoding gives an empty picture instead.
 */
#include "advert_picture.h"

#include <exception>

#include "catalogue.h"
#include "dib.h"

namespace plumora {

TRgbaPicture AdvertisementPicture() {
    TDib dib;
    try {
        dib = TDib::FromBmp(AdvertisementBitmap());
    } catch (const std::exception&) {
        return {};
    }
    TRgbaPicture picture{dib.Width(), dib.Height(), {}};
    // Widening to size_t before multiplying keeps the byte count out of int arithmetic.
    picture.Rgba.reserve(size_t(dib.Width()) * size_t(dib.Height()) * 4);
    for (int y = 0; y < dib.Height(); ++y)
        for (int x = 0; x < dib.Width(); ++x) {
            const TColor c = dib.ColourAt(x, y);
            picture.Rgba.insert(picture.Rgba.end(), {RedOf(c), GreenOf(c), BlueOf(c), 255});
        }
    return picture;
}

}  // namespace plumora
