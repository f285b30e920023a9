#include "painted_frame_presenter.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "enlarged_frame.h"
#include "frame_placement.h"
#include "whole_factor_scaler.h"

namespace plumora {

namespace {

// Rows per copy into the window (see Paint).
constexpr qreal kStripRows = 48;

}  // namespace

bool TPaintedFramePresenter::Show(const TViewFrame& frame, const std::vector<QRect>& changed, bool whole) {
    if (whole) {
        View_.update();
        return false;
    }
    QRegion repaint;
    for (const QRect& part : changed) repaint += frame.Placement.LogicalPartShowing(part);
    // One request for the lot: each update() call has its own cost.
    if (!repaint.isEmpty()) View_.update(repaint);
    return false;
}

bool TPaintedFramePresenter::PaintDirectly(QPainter& painter, const TViewFrame& frame, const QRegion& region) {
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) return false;
    auto* pixels = static_cast<QImage*>(device);
    const QImage::Format format = pixels->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return false;
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxTranslate || toDevice.dx() != std::round(toDevice.dx()) ||
        toDevice.dy() != std::round(toDevice.dy()))
        return false;
    const QPoint offset(int(toDevice.dx()), int(toDevice.dy()));
    const QRect target = frame.Placement.DeviceTarget();
    for (const QRect& r : region)
        ScaleIntoImage(frame.Pixels, frame.Placement.Factor(), target.topLeft() + offset, *pixels,
                       (r & target).translated(offset));
    return true;
}

void TPaintedFramePresenter::Paint(const TViewFrame& frame, const QRegion& region) {
    QPainter painter(&View_);
    const TFramePlacement& placement = frame.Placement;
    const QRectF area = frame.Pixels.isNull() ? QRectF() : placement.LogicalTarget();
    // Black everywhere the frame does not cover: the region less the whole
    // logical pixels inside the frame (a frame edge that falls inside a
    // logical pixel gets black first, then the frame over it).
    const QRect inside(QPoint(int(std::ceil(area.left())), int(std::ceil(area.top()))),
                       QPoint(int(std::floor(area.right())) - 1, int(std::floor(area.bottom())) - 1));
    const QRegion margins = region.subtracted(inside.isValid() ? QRegion(inside) : QRegion());
    for (const QRect& r : margins) painter.fillRect(r, Qt::black);
    if (frame.Pixels.isNull()) return;

    // Enlarged by a whole factor, or one to one: straight from the frame
    // into the window's pixels where the painter allows it (one pass instead
    // of two). The frame's words carry no alpha byte, and a window whose
    // pixels have one (Wayland's, with the toolkit's title bar) would show
    // them see-through if they were copied as they are: the direct copy
    // writes every pixel opaque.
    if (!placement.Smoothed() && PaintDirectly(painter, frame, region)) return;
    const QImage& shown = frame.Enlarged.Of(frame.Pixels);
    if (placement.Smoothed()) {
        // Sharp-bilinear: the whole-factor picture, smoothed the rest of the way.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(area, shown);
        return;
    }
    // One to one: only the damaged rectangles, each copied straight from
    // the picture (no scaling, no clipping by a complex region), in strips
    // of a few dozen rows: Qt hands a taller copy to its thread pool, whose
    // hand-over costs more than the copy.
    const qreal ratio = placement.DevicePixelRatio();
    for (const QRect& r : region) {
        const QRectF logical = QRectF(r) & area;
        if (logical.isEmpty()) continue;
        const QRectF source((logical.x() - area.x()) * ratio, (logical.y() - area.y()) * ratio,
                            logical.width() * ratio, logical.height() * ratio);
        for (qreal top = 0; top < source.height(); top += kStripRows) {
            const qreal rows = std::min<qreal>(kStripRows, source.height() - top);
            painter.drawImage(QRectF(logical.x(), logical.y() + top / ratio, logical.width(), rows / ratio), shown,
                              QRectF(source.x(), source.y() + top, source.width(), rows));
        }
    }
}

}  // namespace plumora
