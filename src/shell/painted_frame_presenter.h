#pragma once

#include <QRegion>
#include <QWidget>

#include <vector>

#include "frame_presenter.h"

class QPainter;

namespace plumora {

// The toolkit's paint path: a frame's changes become a repaint of the view,
// and the paint copies them into the window's pixels, black margins around
// them. Whole factors go straight from the frame into plain 32-bit window
// pixels where the painter allows it; a fractional scale paints the
// enlarged frame smoothed the rest of the way (sharp-bilinear).
class TPaintedFramePresenter : public TFramePresenter {
public:
    explicit TPaintedFramePresenter(QWidget& view) : View_(view) {}

    bool TakesWindow(WId) override { return true; }
    bool Show(const TViewFrame& frame, const std::vector<QRect>& changed, bool whole) override;
    void Paint(const TViewFrame& frame, const QRegion& region) override;

private:
    // Writes the enlarged frame straight into the window's pixels for each
    // rectangle of `region`; false (and nothing done) where the painter
    // does not paint on plain 32-bit pixels one to one.
    bool PaintDirectly(QPainter& painter, const TViewFrame& frame, const QRegion& region);

    QWidget& View_;
};

}  // namespace plumora
