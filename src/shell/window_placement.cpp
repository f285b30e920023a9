#include "window_placement.h"

#include <algorithm>

namespace plumora {

namespace {

// One axis: centred, then the far edge inside, then the near edge inside,
// which wins where the frame is too large for the area.
int PlaceAlong(int length, int areaStart, int areaLength) {
    int start = areaStart + (areaLength - length) / 2;
    start = std::min(start, areaStart + areaLength - length);
    return std::max(start, areaStart);
}

}  // namespace

QPoint PlaceFrameInside(QSize frame, QRect area) {
    return QPoint(PlaceAlong(frame.width(), area.x(), area.width()),
                  PlaceAlong(frame.height(), area.y(), area.height()));
}

}  // namespace plumora
