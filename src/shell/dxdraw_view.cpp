#include "dxdraw_view.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QWindow>

#include <cstring>
#include <vector>

#include "frame_presenter.h"
#include "main_window_size.h"
#include "painted_frame_presenter.h"
#include "x11_frame_presenter.h"

namespace plumora {

namespace {

// Frames shown whole after the window's pixels may have been made anew:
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

}  // namespace

TDXDrawView::TDXDrawView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DXDraw1"));
    // Every paint covers its whole region (black margins, then the frame),
    // so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The keys belong to the main window.
    setFocusPolicy(Qt::NoFocus);
    setMinimumSize(ClientWidth, ClientHeight);
    if (std::unique_ptr<TX11FramePresenter> native = TX11FramePresenter::ForApplication()) {
        // A window of the view's own that Qt does not paint: the frames
        // are put straight into it. Only the view needs one; the menu bar
        // and the main window keep Qt's painting.
        QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
        setAttribute(Qt::WA_DontCreateNativeAncestors);
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
        Presenter_ = std::move(native);
        PutsFrames_ = true;
    } else {
        Presenter_ = std::make_unique<TPaintedFramePresenter>(*this);
    }
    ReadGeometry();
}

TDXDrawView::~TDXDrawView() = default;

QSize TDXDrawView::sizeHint() const { return QSize(ClientWidth, ClientHeight); }

QPaintEngine* TDXDrawView::paintEngine() const { return PutsFrames_ ? nullptr : QWidget::paintEngine(); }

TViewFrame TDXDrawView::ViewFrame() { return TViewFrame{Frame_, Shared_, isVisible(), Placement_, Enlarged_}; }

void TDXDrawView::Present(const TDirectDrawSurface& surface, const TSurfaceChanges& changes) {
    FramePending_ = true;
    // A hidden view hears of no resize until it is shown.
    if (testAttribute(Qt::WA_PendingResizeEvent)) ReadGeometry();
    const QSize size(surface.Width(), surface.Height());
    const bool resized = Frame_.size() != size;
    const bool wasOwnCopy = OwnCopy_;
    OwnCopy_ = !surface.Flipping();
    const bool whole = resized || changes.All() || wasOwnCopy != OwnCopy_;
    const QRect all(QPoint(0, 0), size);
    const std::vector<QRect> parts = whole ? std::vector<QRect>{all} : PartsOf(changes, all);
    if (!OwnCopy_) {
        // The presented block stays as it is until the next frame is
        // presented: it is shown where it lies.
        if (Frame_.constBits() != surface.Bits() || resized || wasOwnCopy)
            Frame_ = QImage(surface.Bits(), surface.Width(), surface.Height(), surface.Pitch(), QImage::Format_RGB32);
        Shared_ = surface.SharedPixels();
    } else {
        // Another surface may be drawn on before the frame is shown: what
        // changed is copied.
        if (resized || !wasOwnCopy) Frame_ = QImage(size, QImage::Format_RGB32);
        Shared_ = {};
        uchar* const bits = Frame_.bits();  // detaches once, not per row
        for (const QRect& part : parts) CopyPart(surface, bits, size_t(Frame_.bytesPerLine()), part);
    }
    if (Placement_.SetFrameSize(size)) Relaid();
    Enlarged_.MarkStale(parts);
    TakeWindowOnce();
    if (Presenter_->Show(ViewFrame(), parts, TakeWholeRepaint())) FramePainted();
}

void TDXDrawView::FramePainted() {
    if (!FramePending_ || Frame_.isNull()) return;
    FramePending_ = false;
    if (OnFramePainted) OnFramePainted();
}

void TDXDrawView::KeepOwnCopy() {
    if (OwnCopy_ || Frame_.isNull()) return;
    Frame_ = Frame_.copy();
    Shared_ = {};
    OwnCopy_ = true;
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

void TDXDrawView::SetFitToArea(bool fit) {
    if (Placement_.SetFitToArea(fit)) Relaid();
}

void TDXDrawView::Relaid() {
    Enlarged_.Follow(Placement_.FrameSize(), Placement_.Factor());
    // Margins may have moved: the whole view is shown again.
    RepaintWhole();
}

void TDXDrawView::ReadGeometry() {
    if (Placement_.SetView(size(), devicePixelRatioF())) Relaid();
}

void TDXDrawView::WatchScreen() {
    QWindow* window = this->window()->windowHandle();
    if (!window || window == WatchedWindow_) return;
    if (WatchedWindow_) disconnect(WatchedWindow_, nullptr, this, nullptr);
    WatchedWindow_ = window;
    auto followScreen = [this](QScreen* screen) {
        disconnect(ScreenDots_);
        if (screen) ScreenDots_ = connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] { ReadGeometry(); });
        ReadGeometry();
    };
    connect(window, &QWindow::screenChanged, this, followScreen);
    followScreen(window->screen());
}

bool TDXDrawView::TakeWindowOnce() {
    if (!PutsFrames_ || TakenWindow_ || !testAttribute(Qt::WA_WState_Created)) return false;
    return TakeWindow();
}

bool TDXDrawView::TakeWindow() {
    TakenWindow_ = internalWinId();
    if (Presenter_->TakesWindow(TakenWindow_)) return false;
    // A window of other pixels: the toolkit paints the view from now on.
    Presenter_ = std::make_unique<TPaintedFramePresenter>(*this);
    PutsFrames_ = false;
    setAttribute(Qt::WA_PaintOnScreen, false);
    update();
    return true;
}

bool TDXDrawView::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::ScreenChangeInternal:  // another screen, maybe another pixel ratio
            ReadGeometry();
            break;
        case QEvent::WinIdChange:  // the view's window was made anew
            if (PutsFrames_ && TakenWindow_) TakeWindow();
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

void TDXDrawView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ReadGeometry();
    RepaintWhole();
}

void TDXDrawView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    WatchScreen();
    ReadGeometry();
    TakeWindowOnce();
    RepaintWhole();
}

void TDXDrawView::paintEvent(QPaintEvent* event) {
    if (TakeWindowOnce()) return;  // the toolkit paints from the next paint on
    Presenter_->Paint(ViewFrame(), event->region());
    FramePainted();
}

}  // namespace plumora
