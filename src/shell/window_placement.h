#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace plumora {

// Where the top-left corner of a window frame of size `frame` goes in a
// screen's available area `area`: centred, then moved to stay inside it.
// A frame larger than the area is put at the area's top-left corner, so
// that its title bar and menus can be reached.
QPoint PlaceFrameInside(QSize frame, QRect area);

}  // namespace plumora
