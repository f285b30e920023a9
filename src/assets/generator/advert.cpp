#include "advert.h"

#include "colour.h"
#include "pixel_font.h"
#include "scenery.h"

namespace plumora::assetgen {

Canvas PaintAdvert() {
    Canvas c(300, 197);
    const Ramp sky{Hex(0x4A8ADA), Hex(0x6AA6E4), Hex(0x90C2EC), Hex(0xB8DAF2)};
    const Ramp water{Hex(0x1E5A7A), Hex(0x2A7496), Hex(0x3A8EAE), Hex(0x52A8C4)};
    SkyGradient(c, 0, 120, sky, 0.0, 1.0);
    SkyGradient(c, 120, 197, water, 1.0, 0.0);
    const Rgb dark = Hex(0x1C1626);
    DrawText(c, 150 - TextWidth("LILY HOP", 4) / 2, 14, "LILY HOP", 4, Hex(0xF6D24E), &dark);
    DrawText(c, 150 - TextWidth("the new game from the maker of Plumora", 1) / 2, 56,
             "the new game from the maker of Plumora", 1, dark);
    return c;
}

Canvas PaintIcon(int size) {
    Canvas c(size, size);
    c.Ellipse(size / 2.0, size / 2.0, size / 2.2, size / 2.2, Hex(0x3F82DE));
    return c;
}

}  // namespace plumora::assetgen
