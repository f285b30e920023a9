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

}  // namespace plumora
