#include "sprite_palette.h"
#include "sprites.h"

namespace plumora::assetgen {

Canvas PaintDropping() {
    // A falling drop, round at the bottom and pointed at the top; one colour,
    // since the picture has one bit per pixel.
    Canvas c(16, 16);
    c.Ellipse(8, 10, 5.0, 5.0, kDropping);
    c.Polygon({{8, 1.5}, {12.4, 8.5}, {3.6, 8.5}}, kDropping);
    return c;
}

}  // namespace plumora::assetgen
