#pragma once

#include <QImage>
#include <QRect>

namespace plumora {

// Nearest-neighbour enlargement by a whole factor into another 32-bit image
// (the view's enlarged copy, or the window's own pixels): `from` enlarged
// by `factor` with its top-left corner at `at`, only inside `clip` (clipped
// to `into` and to the enlarged picture). Each output row is built once and
// the other rows of the same source row copied from it; every pixel written
// gets an opaque alpha byte.
void ScaleIntoImage(const QImage& from, int factor, QPoint at, QImage& into, QRect clip);

}  // namespace plumora
