#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

#include <vector>

namespace plumora {

// The frame enlarged nearest-neighbour by a whole factor, for the smooth
// step of a fractional scale and for painters that cannot take the pixels
// straight from the frame: made afresh when the factor or the frame's size
// changes, and otherwise brought up to date only where the frame changed,
// and only when asked for.
class TEnlargedFrame {
public:
    // The frame enlarged by `factor` from now on; the whole copy is made
    // again when next asked for.
    void Follow(QSize frameSize, int factor);
    // These parts of the frame changed.
    void MarkStale(const std::vector<QRect>& parts);
    // The frame enlarged (the frame itself at factor 1).
    const QImage& Of(const QImage& frame);

private:
    QImage Enlarged_;      // used while Factor_ > 1
    QRegion Stale_;        // parts of the frame not yet enlarged into it
    QSize FrameSize_;
    int Factor_ = 1;
};

}  // namespace plumora
