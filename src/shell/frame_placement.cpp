/*
 * Each setter stores one input and, if it differs, has Place derive all the results again, so they
 * always agree with each other.
 */
#include "frame_placement.h"

#include <cmath>

#include "frame_layout.h"

namespace plumora {

bool TFramePlacement::SetView(QSize logicalSize, double devicePixelRatio) {
    if (logicalSize == Logical_ && devicePixelRatio == Ratio_) return false;
    Logical_ = logicalSize;
    Ratio_ = devicePixelRatio;
    const QRect before = Target_;
    Place();
    // In a window the target does not depend on the view's size, so a plain resize updates
    // DeviceSize_ and still returns false.
    return Target_ != before;
}

bool TFramePlacement::SetFitToArea(bool fit) {
    if (fit == FitToArea_) return false;
    FitToArea_ = fit;
    const QRect before = Target_;
    Place();
    return Target_ != before;
}

bool TFramePlacement::SetFrameSize(QSize frame) {
    if (frame == Frame_) return false;
    Frame_ = frame;
    Place();
    return true;
}

void TFramePlacement::Place() {
    // The order matters: the target needs the device size, and the logical target and factor need
    // the target.
    DeviceSize_ = QSize(int(std::lround(Logical_.width() * Ratio_)), int(std::lround(Logical_.height() * Ratio_)));
    Target_ = FrameRect(DeviceSize_, Frame_, FitToArea_, Ratio_);
    LogicalTarget_ = QRectF(Target_.x() / Ratio_, Target_.y() / Ratio_, Target_.width() / Ratio_,
                            Target_.height() / Ratio_);
    Factor_ = WholeFactor(Frame_, Target_);
}

QRect TFramePlacement::DevicePartShowing(const QRect& framePart) const {
    // With factor 2 and the target at (320, 60), the part at (10, 20) of 5x4 lands at (340, 100)
    // as 10x8.
    return QRect(Target_.topLeft() + framePart.topLeft() * Factor_, framePart.size() * Factor_);
}

QRect TFramePlacement::LogicalPartShowing(const QRect& framePart) const {
    if (framePart.isEmpty()) return {};
    if (Smoothed()) return LogicalTarget_.toAlignedRect();
    const QRect device = DevicePartShowing(framePart);
    if (Ratio_ == 1.0) return device;
    // Rounds outward, so that partly covered logical pixels are repainted too.
    return QRectF(device.x() / Ratio_, device.y() / Ratio_, device.width() / Ratio_, device.height() / Ratio_)
        .toAlignedRect();
}

}  // namespace plumora
