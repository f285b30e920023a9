#include "shell/dxdraw_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <cmath>
#include <cstring>

#include "shell/frame_layout.h"
#include "shell/main_window_size.h"
#include "shell/platform/surface.h"

namespace plumora {

TDXDrawView::TDXDrawView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DXDraw1"));
    // Every paint covers its whole region (black margins, then the frame),
    // so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The keys belong to the main window.
    setFocusPolicy(Qt::NoFocus);
    setMinimumSize(ClientWidth, ClientHeight);
}

QSize TDXDrawView::sizeHint() const { return QSize(ClientWidth, ClientHeight); }

void TDXDrawView::Present(const TDirectDrawSurface& surface) {
    const bool resized = Frame_.width() != surface.Width() || Frame_.height() != surface.Height();
    if (resized) Frame_ = QImage(surface.Width(), surface.Height(), QImage::Format_RGB32);
    // The surface holds 0x00RRGGBB, which is what Format_RGB32 reads (it
    // ignores the top byte), so rows are copied as they are. bits() once:
    // it detaches the image only if someone still shares the last frame.
    uchar* to = Frame_.bits();
    const size_t toPitch = size_t(Frame_.bytesPerLine());
    const size_t rowBytes = size_t(surface.Width()) * 4;
    if (toPitch == size_t(surface.Pitch())) {
        std::memcpy(to, surface.Bits(), toPitch * size_t(surface.Height()));
    } else {
        for (int y = 0; y < surface.Height(); ++y)
            std::memcpy(to + toPitch * size_t(y), surface.Row(y), rowBytes);
    }
    // Only the picture changed; the margins stay black until the layout moves.
    if (resized)
        update();
    else
        update(FrameArea().toAlignedRect());
}

void TDXDrawView::SetFitToArea(bool fit) {
    if (fit == FitToArea_) return;
    FitToArea_ = fit;
    update();
}

QRect TDXDrawView::FramePixels() const {
    const qreal ratio = devicePixelRatioF();
    const QSize area(int(std::lround(width() * ratio)), int(std::lround(height() * ratio)));
    return FrameRect(area, Frame_.size(), FitToArea_, ratio);
}

QRectF TDXDrawView::FrameArea() const {
    const qreal ratio = devicePixelRatioF();
    const QRect target = FramePixels();
    return QRectF(target.x() / ratio, target.y() / ratio, target.width() / ratio, target.height() / ratio);
}

void TDXDrawView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRectF area = Frame_.isNull() ? QRectF() : FrameArea();
    // Black everywhere the frame does not cover: the widget less the whole
    // logical pixels inside the frame (a frame edge that falls inside a
    // logical pixel gets black first, then the frame over it).
    const QRect inside(QPoint(int(std::ceil(area.left())), int(std::ceil(area.top()))),
                       QPoint(int(std::floor(area.right())) - 1, int(std::floor(area.bottom())) - 1));
    const QRegion margins = event->region().subtracted(inside.isValid() ? QRegion(inside) : QRegion());
    for (const QRect& r : margins) painter.fillRect(r, Qt::black);
    if (Frame_.isNull()) return;
    // The painter works in logical pixels; the target is placed so that it
    // lands on whole device pixels, and without smoothing the scaling is
    // nearest-neighbour.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(area, Frame_);
}

}  // namespace plumora
