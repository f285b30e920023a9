#include "shell/frame_layout.h"

#include <algorithm>
#include <cmath>

namespace plumora {

QRect FrameRect(QSize areaPixels, QSize frameSize, bool fitToArea, double devicePixelRatio) {
    if (frameSize.isEmpty()) return {};
    if (!fitToArea) {
        const int factor = std::max(1, int(std::floor(devicePixelRatio)));
        return QRect(QPoint(0, 0), frameSize * factor);
    }
    const int factor = std::max(
        1, std::min(areaPixels.width() / frameSize.width(), areaPixels.height() / frameSize.height()));
    const QSize scaled = frameSize * factor;
    const int left = std::max(0, (areaPixels.width() - scaled.width()) / 2);
    const int top = std::max(0, (areaPixels.height() - scaled.height()) / 2);
    return QRect(QPoint(left, top), scaled);
}

}  // namespace plumora
