#pragma once

#include <QImage>
#include <QRect>

namespace plumora {

// Nearest-neighbour enlargement by a whole factor, rectangle by rectangle:
// the pixels of `area` (in from's coordinates, clipped to it) become
// factor x factor blocks of `to`, which must be `factor` times from's size
// and of the same 32-bit format. Each output row is built once and the
// other factor - 1 rows copied from it.
void ScaleByWholeFactor(const QImage& from, QImage& to, int factor, QRect area);

// The same enlargement written straight into another 32-bit image (the
// window's own pixels): `from` enlarged by `factor` with its top-left corner
// at `at`, only inside `clip` (clipped to `into` and to the enlarged
// picture). Every pixel written gets an opaque alpha byte.
void ScaleIntoImage(const QImage& from, int factor, QPoint at, QImage& into, QRect clip);

}  // namespace plumora
