#include "x11_frame_presenter.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>

#include "enlarged_frame.h"
#include "frame_placement.h"
#include "whole_factor_scaler.h"
#include "x11_frame_putter.h"
#include "x11_render_enlarger.h"

namespace plumora {

namespace {

// An enlarged part in shared memory larger than this goes out in bands of
// rows of about this size.
constexpr int kBandBytes = 1 << 20;

// Words of 0x00RRGGBB, row after row without gaps, as a picture.
QImage WordsAsImage(uint32_t* words, QSize size) {
    return QImage(reinterpret_cast<uchar*>(words), size.width(), size.height(), qsizetype(size.width()) * 4,
                  QImage::Format_RGB32);
}

}  // namespace

std::unique_ptr<TX11FramePresenter> TX11FramePresenter::ForApplication() {
    std::unique_ptr<TX11FramePutter> putter = TX11FramePutter::ForApplication();
    if (!putter) return nullptr;
    std::unique_ptr<TX11RenderEnlarger> enlarger = TX11RenderEnlarger::ForConnection(putter->Connection());
    return std::make_unique<TX11FramePresenter>(std::move(putter), std::move(enlarger));
}

TX11FramePresenter::TX11FramePresenter(std::unique_ptr<TX11FramePutter> putter,
                                       std::unique_ptr<TX11RenderEnlarger> enlarger)
    : Putter_(std::move(putter)), Enlarger_(std::move(enlarger)) {}

TX11FramePresenter::~TX11FramePresenter() = default;

bool TX11FramePresenter::TakesWindow(WId window) {
    Taken_ = Putter_->UseWindow(window);
    ServerEnlarges_ = Taken_ && Enlarger_ && Enlarger_->UseWindow(uint32_t(window));
    return Taken_;
}

bool TX11FramePresenter::Show(const TViewFrame& frame, const std::vector<QRect>& changed, bool whole) {
    // The server has read what was put before, the other block of the back
    // surface included, which the next frame is drawn on.
    Putter_->StartFrame();
    if (!frame.Visible || !Taken_) return false;
    FollowSource(frame);
    if (whole) {
        PutWhole(frame);
    } else if (frame.Placement.Smoothed()) {
        if (!changed.empty()) PutSmoothed(frame);  // the whole picture, once
    } else {
        for (const QRect& part : changed) PutPart(frame, part);
    }
    Putter_->Flush();
    return true;
}

void TX11FramePresenter::Paint(const TViewFrame& frame, const QRegion&) {
    if (!Taken_) return;
    FollowSource(frame);
    PutWhole(frame);
    Putter_->Flush();
}

void TX11FramePresenter::FollowSource(const TViewFrame& frame) {
    if (!frame.Shared.Memory) Putter_->ForgetShared();
}

void TX11FramePresenter::PutWhole(const TViewFrame& frame) {
    const TFramePlacement& placement = frame.Placement;
    const QRect target = frame.Pixels.isNull() ? QRect() : placement.DeviceTarget();
    for (const QRect& margin : QRegion(QRect(QPoint(0, 0), placement.DeviceSize())).subtracted(QRegion(target)))
        Putter_->FillBlack(margin);
    if (frame.Pixels.isNull()) return;
    if (placement.Smoothed()) {
        PutSmoothed(frame);
    } else {
        PutPart(frame, frame.Pixels.rect());
    }
}

void TX11FramePresenter::PutPart(const TViewFrame& frame, const QRect& framePart) {
    if (framePart.isEmpty()) return;
    const TFramePlacement& placement = frame.Placement;
    const QPoint at = placement.DeviceTarget().topLeft();
    const int factor = placement.Factor();
    if (factor == 1) {
        // From where the frame lies, by the part's place in it.
        const QPoint to = at + framePart.topLeft();
        if (frame.Shared.Memory && Putter_->PutShared(*frame.Shared.Memory, frame.Shared.Offset,
                                                      int(frame.Pixels.bytesPerLine()), frame.Pixels.height(),
                                                      framePart, to))
            return;
        Putter_->PutCopied(frame.Pixels, framePart, to);
        return;
    }
    if (ServerEnlarges_ && PutPartEnlargedOnServer(frame, framePart)) return;
    // Enlarged straight into the memory the server reads. From shared
    // memory a large part goes in bands of whole enlarged rows, each sent as
    // soon as it is written, so that the server copies one while the next is
    // enlarged; in requests, the requests themselves are such bands.
    const QRect device = placement.DevicePartShowing(framePart);
    const int rowBytes = device.width() * int(sizeof(uint32_t));
    const int bandRows =
        Putter_->SharesMemory() ? std::max(factor, kBandBytes / rowBytes / factor * factor) : device.height();
    for (int top = 0; top < device.height(); top += bandRows) {
        const QRect band(device.left(), device.top() + top, device.width(), std::min(bandRows, device.height() - top));
        uint32_t* words = Putter_->PartPixels(band.size());
        QImage pixels = WordsAsImage(words, band.size());
        ScaleIntoImage(frame.Pixels, factor, at - band.topLeft(), pixels, pixels.rect());
        Putter_->PutPart(words, band);
        if (top + bandRows < device.height()) Putter_->Send();  // the server starts on it
    }
}

bool TX11FramePresenter::PutPartEnlargedOnServer(const TViewFrame& frame, const QRect& framePart) {
    // Into the pixmap at the part's place in the frame, as one to one into
    // the window; then from there into the window, enlarged.
    const TFramePlacement& placement = frame.Placement;
    const uint32_t pixmap = Enlarger_->Staged(frame.Pixels.size(), placement.Factor());
    if (!pixmap) return false;
    const QPoint to = framePart.topLeft();
    if (!frame.Shared.Memory ||
        !Putter_->PutShared(*frame.Shared.Memory, frame.Shared.Offset, int(frame.Pixels.bytesPerLine()),
                            frame.Pixels.height(), framePart, to, pixmap))
        Putter_->PutCopied(frame.Pixels, framePart, to, pixmap);
    Enlarger_->Show(framePart, placement.DevicePartShowing(framePart).topLeft());
    return true;
}

void TX11FramePresenter::PutSmoothed(const TViewFrame& frame) {
    // Sharp-bilinear: the whole-factor picture, smoothed the rest of the way
    // (the smoothing reaches over neighbouring pixels: the whole target).
    const QRect target = frame.Placement.DeviceTarget();
    uint32_t* words = Putter_->PartPixels(target.size());
    QImage pixels = WordsAsImage(words, target.size());
    {
        QPainter painter(&pixels);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QRect(QPoint(0, 0), target.size()), frame.Enlarged.Of(frame.Pixels));
    }
    Putter_->PutPart(words, target);
}

}  // namespace plumora
