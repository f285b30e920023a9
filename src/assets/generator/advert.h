#pragma once

#include "picture_canvas.h"

namespace plumora::assetgen {

// The Advertisement dialog's picture, 300 x 197: a poster for the maker's
// other game, "Lily Hop".
Canvas PaintAdvert();

// The program's icon at `size` x `size` pixels, drawn from the bird; empty
// pixels are transparent.
Canvas PaintIcon(int size);

}  // namespace plumora::assetgen
