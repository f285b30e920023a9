#pragma once

#include <QRect>
#include <QSize>

namespace plumora {

// Where the frame goes in the display area, in device pixels. In a window
// the frame sits at the top-left corner, scaled by the whole part of the
// device pixel ratio (so a high-density screen shows it at its logical size
// and sharp). In full screen it is scaled by the largest whole factor that
// fits the area and centred; the rest of the area is black.
QRect FrameRect(QSize areaPixels, QSize frameSize, bool fitToArea, double devicePixelRatio);

}  // namespace plumora
