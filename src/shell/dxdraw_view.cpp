#include "shell/dxdraw_view.h"

#include <QPainter>

#include <cmath>
#include <cstdint>

#include "shell/frame_layout.h"
#include "shell/main_window_size.h"
#include "shell/platform/surface.h"

namespace plumora {

TDXDrawView::TDXDrawView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DXDraw1"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The keys belong to the main window.
    setFocusPolicy(Qt::NoFocus);
    setMinimumSize(ClientWidth, ClientHeight);
}

QSize TDXDrawView::sizeHint() const { return QSize(ClientWidth, ClientHeight); }

void TDXDrawView::Present(const TDirectDrawSurface& surface) {
    if (Frame_.width() != surface.Width() || Frame_.height() != surface.Height())
        Frame_ = QImage(surface.Width(), surface.Height(), QImage::Format_RGB32);
    // The surface holds 0x00RRGGBB; the image wants the top byte set.
    for (int y = 0; y < surface.Height(); ++y) {
        const uint32_t* from = surface.Row32(y);
        auto* to = reinterpret_cast<uint32_t*>(Frame_.scanLine(y));
        for (int x = 0; x < surface.Width(); ++x) to[x] = from[x] | 0xFF000000u;
    }
    update();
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

void TDXDrawView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (Frame_.isNull()) return;
    // The painter works in logical pixels; the target is placed so that it
    // lands on whole device pixels, and without smoothing the scaling is
    // nearest-neighbour.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const qreal ratio = devicePixelRatioF();
    const QRect target = FramePixels();
    painter.drawImage(QRectF(target.x() / ratio, target.y() / ratio, target.width() / ratio,
                             target.height() / ratio),
                      Frame_);
}

}  // namespace plumora
