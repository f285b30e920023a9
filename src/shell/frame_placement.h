#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>

namespace plumora {

// Where the view shows its frame, worked out once whenever something it
// depends on changes (the view's size, its screen's pixel ratio, full
// screen, the frame's size) instead of asking the toolkit each frame: the
// view's size in device pixels, the frame's place in it (see FrameRect), the
// whole factor of its pixel-by-pixel enlargement and whether a smooth last
// step follows, and where a part of the frame lands.
class TFramePlacement {
public:
    // Each returns whether the placement of the frame changed.
    bool SetView(QSize logicalSize, double devicePixelRatio);
    bool SetFitToArea(bool fit);
    bool SetFrameSize(QSize frame);

    bool FitToArea() const { return FitToArea_; }
    double DevicePixelRatio() const { return Ratio_; }
    QSize FrameSize() const { return Frame_; }
    // The view's size in device pixels.
    QSize DeviceSize() const { return DeviceSize_; }
    // Where the frame is shown, in device pixels; empty without a frame.
    QRect DeviceTarget() const { return Target_; }
    // The same in the view's logical pixels (fractions where the ratio has them).
    QRectF LogicalTarget() const { return LogicalTarget_; }
    // The whole factor of the enlargement (1: none).
    int Factor() const { return Factor_; }
    // Whether the enlarged frame is smoothed the rest of the way to the
    // target (a fractional scale), so that a change reaches over its
    // neighbours and the whole picture is shown again.
    bool Smoothed() const { return !Target_.isEmpty() && Target_.size() != Frame_ * Factor_; }

    // The device pixels that show `framePart` (frame pixels) at the whole factor.
    QRect DevicePartShowing(const QRect& framePart) const;
    // The logical pixels of the view to repaint for a change of `framePart`:
    // the whole picture where it is smoothed.
    QRect LogicalPartShowing(const QRect& framePart) const;

private:
    void Place();

    QSize Logical_;
    double Ratio_ = 1.0;
    bool FitToArea_ = false;
    QSize Frame_;
    QSize DeviceSize_;
    QRect Target_;
    QRectF LogicalTarget_;
    int Factor_ = 1;
};

}  // namespace plumora
