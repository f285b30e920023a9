#pragma once

#include "picture_canvas.h"

namespace plumora::assetgen {

// The four stage backgrounds, at the sizes the catalogue gives. Each has a
// ground band at the bottom where worms and tigers walk, a tree or post at
// the two columns where the spiders climb (x 115..155 and 415..455) and a
// plain stretch of sky at the top right for the worm counter.
Canvas PaintMeadow();     // stage 1, 642 x 433
Canvas PaintForest();     // stage 2, 641 x 431
Canvas PaintDuskHills();  // stage 3, 641 x 432
Canvas PaintNightSea();   // stage 4, 640 x 433

}  // namespace plumora::assetgen
