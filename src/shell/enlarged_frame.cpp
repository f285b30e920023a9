#include "enlarged_frame.h"

#include "whole_factor_scaler.h"

namespace plumora {

namespace {

// Changed parts remembered (see MarkStale).
constexpr int kMostStaleRects = 64;

}  // namespace

void TEnlargedFrame::Follow(QSize frameSize, int factor) {
    if (frameSize == FrameSize_ && factor == Factor_) return;
    FrameSize_ = frameSize;
    Factor_ = factor;
    Enlarged_ = factor > 1 ? QImage(frameSize * factor, QImage::Format_RGB32) : QImage();
    Stale_ = factor > 1 ? QRegion(QRect(QPoint(0, 0), frameSize)) : QRegion();
}

void TEnlargedFrame::MarkStale(const std::vector<QRect>& parts) {
    if (Factor_ <= 1) return;
    for (const QRect& part : parts) Stale_ += part;
    // Where the window's pixels are written directly nobody asks for the
    // copy, and the changed parts would pile up into an ever finer region:
    // past a few dozen rectangles the whole copy is made again instead.
    if (Stale_.rectCount() > kMostStaleRects) Stale_ = QRegion(QRect(QPoint(0, 0), FrameSize_));
}

const QImage& TEnlargedFrame::Of(const QImage& frame) {
    if (Factor_ <= 1 || frame.size() != FrameSize_) return frame;
    for (const QRect& part : Stale_)
        ScaleIntoImage(frame, Factor_, QPoint(0, 0), Enlarged_, QRect(part.topLeft() * Factor_, part.size() * Factor_));
    Stale_ = QRegion();
    return Enlarged_;
}

}  // namespace plumora
