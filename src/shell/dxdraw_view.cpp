#include "dxdraw_view.h"

#include <QCoreApplication>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "frame_layout.h"
#include "main_window_size.h"
#include "surface.h"
#include "whole_factor_scaler.h"
#include "x11_frame_putter.h"

namespace plumora {

namespace {

// Rows per copy into the window (see paintEvent).
constexpr qreal kStripRows = 48;
// Changed parts remembered for the enlarged copy (see MarkEnlargedStale).
constexpr int kMostStaleRects = 64;
// Frames painted whole after the window's pixels may have been made anew:
// one for each buffer the toolkit may take turns with, and one more.
constexpr int kWholeRepaints = 4;

// The changed rectangles, clipped to the frame.
std::vector<QRect> PartsOf(const TSurfaceChanges& changes, const QRect& frame) {
    std::vector<QRect> parts;
    for (const TRect& r : changes.Rects()) {
        const QRect part = QRect(r.Left, r.Top, r.Width(), r.Height()) & frame;
        if (!part.isEmpty()) parts.push_back(part);
    }
    return parts;
}

// Copies rectangle r of the surface (0x00RRGGBB, what Format_RGB32 reads)
// into the image of the same size.
void CopyPart(const TDirectDrawSurface& surface, uchar* imageBits, size_t imagePitch, const QRect& r) {
    const size_t bytes = size_t(r.width()) * sizeof(uint32_t);
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::memcpy(reinterpret_cast<uint32_t*>(imageBits + imagePitch * size_t(y)) + r.left(),
                    surface.Row32(y) + r.left(), bytes);
}

// Words of 0x00RRGGBB, row after row without gaps, as a picture.
QImage WordsAsImage(uint32_t* words, QSize size) {
    return QImage(reinterpret_cast<uchar*>(words), size.width(), size.height(), qsizetype(size.width()) * 4,
                  QImage::Format_RGB32);
}

}  // namespace

TDXDrawView::TDXDrawView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DXDraw1"));
    // Every paint covers its whole region (black margins, then the frame),
    // so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The keys belong to the main window.
    setFocusPolicy(Qt::NoFocus);
    setMinimumSize(ClientWidth, ClientHeight);
    Putter_ = TX11FramePutter::ForApplication();
    if (Putter_) {
        // A window of the view's own that Qt does not paint: the frames
        // are put straight into it. Only the view needs one; the menu bar
        // and the main window keep Qt's painting.
        QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
        setAttribute(Qt::WA_DontCreateNativeAncestors);
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
    }
}

TDXDrawView::~TDXDrawView() = default;

QSize TDXDrawView::sizeHint() const { return QSize(ClientWidth, ClientHeight); }

QPaintEngine* TDXDrawView::paintEngine() const { return Putter_ ? nullptr : QWidget::paintEngine(); }

void TDXDrawView::Present(const TDirectDrawSurface& surface, const TSurfaceChanges& changes) {
    FramePending_ = true;
    const bool resized = Frame_.width() != surface.Width() || Frame_.height() != surface.Height();
    const bool wasBorrowed = Borrowed_;
    Borrowed_ = surface.Flipping();
    if (Borrowed_) {
        // The presented block stays as it is until the next frame is
        // presented: it is shown where it lies, without a copy.
        Frame_ = QImage(surface.Bits(), surface.Width(), surface.Height(), surface.Pitch(), QImage::Format_RGB32);
    } else if (resized || wasBorrowed) {
        Frame_ = QImage(surface.Width(), surface.Height(), QImage::Format_RGB32);
    }
    const bool whole = resized || changes.All() || wasBorrowed != Borrowed_;
    const std::vector<QRect> parts = whole ? std::vector<QRect>{Frame_.rect()} : PartsOf(changes, Frame_.rect());
    if (!Borrowed_) {
        uchar* const bits = Frame_.bits();  // detaches once, not per row
        for (const QRect& part : parts) CopyPart(surface, bits, size_t(Frame_.bytesPerLine()), part);
    }
    // A move to full screen, a resize or another screen: margins may have
    // moved, the whole view is shown again.
    const bool relaid = FollowLayout() || resized;
    if (!relaid) MarkEnlargedStale(parts);
    const bool showWhole = relaid || TakeWholeRepaint();
    const QRect target = FramePixels();
    if (TX11FramePutter* putter = isVisible() ? ReadyPutter() : nullptr) {
        if (showWhole) {
            PutWhole(*putter);
        } else if (EnlargedExactly(target)) {
            for (const QRect& part : parts) PutPart(*putter, part, target);
        } else if (!parts.empty()) {
            PutPart(*putter, Frame_.rect(), target);  // smoothed: the whole picture, once
        }
        putter->Flush();
        FramePending_ = false;
        if (OnFramePainted) OnFramePainted();
        return;
    }
    if (showWhole) {
        update();
        return;
    }
    QRegion repaint;
    for (const QRect& part : parts) repaint += WidgetPartShowing(part, target);
    // One request for the lot: each update() call has its own cost.
    if (!repaint.isEmpty()) update(repaint);
}

void TDXDrawView::MarkEnlargedStale(const std::vector<QRect>& parts) {
    if (Factor_ <= 1) return;
    for (const QRect& part : parts) ScaledStale_ += part;
    // The enlarged copy is brought up to date only when asked for; where
    // nobody asks (the window's pixels are written directly) the changed
    // parts would pile up into an ever finer region: past a few dozen
    // rectangles the whole copy is made again instead.
    if (ScaledStale_.rectCount() > kMostStaleRects) ScaledStale_ = QRegion(Frame_.rect());
}

void TDXDrawView::RepaintWhole() {
    WholeRepaints_ = kWholeRepaints;
    update();
}

bool TDXDrawView::TakeWholeRepaint() {
    if (WholeRepaints_ == 0) return false;
    --WholeRepaints_;
    return true;
}

void TDXDrawView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RepaintWhole();
}

void TDXDrawView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    RepaintWhole();
}

void TDXDrawView::KeepOwnCopy() {
    if (!Borrowed_) return;
    Frame_ = Frame_.copy();
    Borrowed_ = false;
}

bool TDXDrawView::FollowLayout() {
    if (Frame_.isNull()) return false;
    const int factor = WholeFactor(Frame_.size(), FramePixels());
    if (factor == Factor_ && (factor == 1 || Scaled_.size() == Frame_.size() * factor)) return false;
    Factor_ = factor;
    Scaled_ = factor > 1 ? QImage(Frame_.size() * factor, QImage::Format_RGB32) : QImage();
    ScaledStale_ = factor > 1 ? QRegion(Frame_.rect()) : QRegion();
    return true;
}

const QImage& TDXDrawView::Shown() const {
    if (Factor_ <= 1) return Frame_;
    for (const QRect& part : ScaledStale_)
        ScaleIntoImage(Frame_, Factor_, QPoint(0, 0), Scaled_, QRect(part.topLeft() * Factor_, part.size() * Factor_));
    ScaledStale_ = QRegion();
    return Scaled_;
}

bool TDXDrawView::PaintDirectly(QPainter& painter, const QRegion& region, const QRect& target) {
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
    for (const QRect& r : region)
        ScaleIntoImage(Frame_, Factor_, target.topLeft() + offset, *pixels, (r & target).translated(offset));
    return true;
}

QRect TDXDrawView::WidgetPartShowing(const QRect& framePart, const QRect& target) const {
    if (framePart.isEmpty()) return {};
    // The smooth last step of a fractional scale reaches over neighbouring
    // pixels: the whole picture is painted again (such screens only).
    if (!EnlargedExactly(target)) return FrameArea().toAlignedRect();
    const QRect device = DevicePartShowing(framePart, target);
    const qreal ratio = devicePixelRatioF();
    if (ratio == 1.0) return device;
    return QRectF(device.x() / ratio, device.y() / ratio, device.width() / ratio, device.height() / ratio)
        .toAlignedRect();
}

void TDXDrawView::SetFitToArea(bool fit) {
    if (fit == FitToArea_) return;
    FitToArea_ = fit;
    update();
}

bool TDXDrawView::EnlargedExactly(const QRect& target) const { return target.size() == Frame_.size() * Factor_; }

QRect TDXDrawView::DevicePartShowing(const QRect& framePart, const QRect& target) const {
    return QRect(target.topLeft() + framePart.topLeft() * Factor_, framePart.size() * Factor_);
}

QSize TDXDrawView::AreaPixels() const {
    const qreal ratio = devicePixelRatioF();
    return QSize(int(std::lround(width() * ratio)), int(std::lround(height() * ratio)));
}

QRect TDXDrawView::FramePixels() const {
    return FrameRect(AreaPixels(), Frame_.size(), FitToArea_, devicePixelRatioF());
}

QRectF TDXDrawView::FrameArea() const {
    const qreal ratio = devicePixelRatioF();
    const QRect target = FramePixels();
    return QRectF(target.x() / ratio, target.y() / ratio, target.width() / ratio, target.height() / ratio);
}

void TDXDrawView::paintEvent(QPaintEvent* event) {
    if (Putter_) {
        TX11FramePutter* putter = ReadyPutter();
        if (!putter) return;  // Qt paints from the next paint on
        PutWhole(*putter);
        putter->Flush();
    } else {
        PaintFrame(event->region());
    }
    if (FramePending_ && !Frame_.isNull()) {
        FramePending_ = false;
        if (OnFramePainted) OnFramePainted();
    }
}

void TDXDrawView::PaintFrame(const QRegion& region) {
    // A move to full screen, a resize or another screen changed the layout:
    // the enlarged picture follows it before anything is painted.
    if (FollowLayout() && region != QRegion(rect())) update();
    QPainter painter(this);
    const QRectF area = Frame_.isNull() ? QRectF() : FrameArea();
    // Black everywhere the frame does not cover: the widget less the whole
    // logical pixels inside the frame (a frame edge that falls inside a
    // logical pixel gets black first, then the frame over it).
    const QRect inside(QPoint(int(std::ceil(area.left())), int(std::ceil(area.top()))),
                       QPoint(int(std::floor(area.right())) - 1, int(std::floor(area.bottom())) - 1));
    const QRegion margins = region.subtracted(inside.isValid() ? QRegion(inside) : QRegion());
    for (const QRect& r : margins) painter.fillRect(r, Qt::black);
    if (Frame_.isNull()) return;

    const QRect target = FramePixels();
    // Enlarged by a whole factor, or one to one: straight from the frame
    // into the window's pixels where the painter allows it (one pass instead
    // of two). The frame's words carry no alpha byte, and a window whose
    // pixels have one (Wayland's, with the toolkit's title bar) would show
    // them see-through if they were copied as they are: the direct copy
    // writes every pixel opaque.
    if (EnlargedExactly(target) && PaintDirectly(painter, region, target)) return;
    const QImage& shown = Shown();
    if (target.size() != shown.size()) {
        // Sharp-bilinear: the whole-factor picture, smoothed the rest of the way.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(area, shown);
        return;
    }
    // One to one: only the damaged rectangles, each copied straight from
    // the picture (no scaling, no clipping by a complex region), in strips
    // of a few dozen rows: Qt hands a taller copy to its thread pool, whose
    // hand-over costs more than the copy.
    const qreal ratio = devicePixelRatioF();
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

TX11FramePutter* TDXDrawView::ReadyPutter() {
    if (!Putter_ || !testAttribute(Qt::WA_WState_Created)) return nullptr;
    if (Putter_->Aim(winId())) return Putter_.get();
    Putter_.reset();
    setAttribute(Qt::WA_PaintOnScreen, false);
    update();
    return nullptr;
}

void TDXDrawView::PutWhole(TX11FramePutter& putter) {
    FollowLayout();
    const QRect target = Frame_.isNull() ? QRect() : FramePixels();
    for (const QRect& margin : QRegion(QRect(QPoint(0, 0), AreaPixels())).subtracted(QRegion(target)))
        putter.FillBlack(margin);
    if (!Frame_.isNull()) PutPart(putter, Frame_.rect(), target);
}

void TDXDrawView::PutPart(TX11FramePutter& putter, const QRect& framePart, const QRect& target) {
    if (framePart.isEmpty()) return;
    if (EnlargedExactly(target)) {
        const QRect device = DevicePartShowing(framePart, target);
        uint32_t* words = putter.Pixels(device.size());
        QImage pixels = WordsAsImage(words, device.size());
        ScaleIntoImage(Frame_, Factor_, target.topLeft() - device.topLeft(), pixels, pixels.rect());
        putter.Put(words, device);
        return;
    }
    // Sharp-bilinear: the whole-factor picture, smoothed the rest of the way
    // (the smoothing reaches over neighbouring pixels: the whole target).
    uint32_t* words = putter.Pixels(target.size());
    QImage pixels = WordsAsImage(words, target.size());
    {
        QPainter painter(&pixels);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QRect(QPoint(0, 0), target.size()), Shown());
    }
    putter.Put(words, target);
}

}  // namespace plumora
