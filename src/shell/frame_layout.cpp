/*
 * Stateless arithmetic for where a frame goes in device pixels and how far it is enlarged by whole
 * steps.
 */
#include "frame_layout.h"

#include <algorithm>
#include <cmath>

namespace plumora {

QRect FrameRect(QSize areaPixels, QSize frameSize, bool fitToArea, double devicePixelRatio) {
    if (frameSize.isEmpty()) return {};
    if (!fitToArea) {
        const double ratio = std::max(1.0, devicePixelRatio);
        return QRect(0, 0, int(std::lround(frameSize.width() * ratio)), int(std::lround(frameSize.height() * ratio)));
    }
    // An area of 1920x1080 and a frame of 640x480 give min(3, 2) = 2, so 1280x960 at (320, 60). A
    // frame larger than the area keeps factor 1 and offset 0.
    const int factor = std::max(
        1, std::min(areaPixels.width() / frameSize.width(), areaPixels.height() / frameSize.height()));
    const QSize scaled = frameSize * factor;
    const int left = std::max(0, (areaPixels.width() - scaled.width()) / 2);
    const int top = std::max(0, (areaPixels.height() - scaled.height()) / 2);
    return QRect(QPoint(left, top), scaled);
}

int WholeFactor(QSize frameSize, QRect target) {
    if (frameSize.isEmpty() || target.isEmpty()) return 1;
    return std::max(1, std::min(target.width() / frameSize.width(), target.height() / frameSize.height()));
}

}  // namespace plumora
