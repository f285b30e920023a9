#pragma once

#include <QRect>
#include <QSize>

namespace plumora {

// Where the frame goes in the display area, in device pixels. In a window
// the frame fills its logical size at the top-left corner: on a screen of
// device pixel ratio r it covers r times its size (rounded). In full screen
// it is scaled by the largest whole factor that fits the area and centred;
// the rest of the area is black.
QRect FrameRect(QSize areaPixels, QSize frameSize, bool fitToArea, double devicePixelRatio);

// The whole factor by which the frame is enlarged pixel by pixel before it
// goes to `target` (see FrameRect): the target's size when that is a whole
// multiple of the frame, else the whole part of the ratio, from which a
// smooth step of less than two reaches the target (sharp-bilinear scaling).
int WholeFactor(QSize frameSize, QRect target);

}  // namespace plumora
