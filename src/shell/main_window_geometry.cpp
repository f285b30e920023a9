// The main window's frame and place on the screen: its size for the game's
// client area, the frame the window manager puts around it, the border
// styles, the placement on the screen and the stored placement, and the
// bounds the game reads.
#include <QGuiApplication>
#include <QMenuBar>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "main_window.h"
#include "main_window_size.h"
#include "window_placement.h"

namespace plumora {

namespace {

TRect BoundsOf(const QRect& r) { return Bounds(r.x(), r.y(), r.width(), r.height()); }

}  // namespace

TRect TForm1::WindowBounds() const {
    // In full screen the window covers the display mode the game asked for
    // (scaled onto the real screen), so its outer bounds are that mode's.
    if (const TDisplayMode mode = FullScreenMode(); mode.Width > 0)
        return Bounds(0, 0, mode.Width, mode.Height);
    if (!isVisible()) return BoundsOf(frameGeometry());
    if (!FrameBounds_) FrameBounds_ = BoundsOf(FrameGeometryNow());
    return *FrameBounds_;
}

QRect TForm1::FrameGeometryNow() const {
    // The window's own frame: the widget's copy of it is brought up to date
    // only when the window moves or is resized, and a window manager may put
    // a new frame around a window that stays where it is.
    const QWindow* window = windowHandle();
    return window && window->handle() ? window->frameGeometry() : frameGeometry();
}

QSize TForm1::WindowSizeForClient() const {
    int menuHeight = menuBar()->heightForWidth(ClientWidth);
    if (menuHeight < 0) menuHeight = menuBar()->sizeHint().height();
    return QSize(ClientWidth, ClientHeight + menuHeight);
}

QSize TForm1::FrameExtents() const {
    if (isVisible() && !isFullScreen()) {
        const QSize seen = frameGeometry().size() - geometry().size();
        if (!seen.isEmpty()) FrameExtents_ = seen;
    }
    return FrameExtents_;
}

void TForm1::SetBorderStyle(TFormBorderStyle style) {
    BorderStyle_ = style;
    const QSize client = WindowSizeForClient();
    switch (style) {
        case bsSingle:
            setFixedSize(client);
            break;
        case bsSizeable:
            setMinimumSize(client);
            ApplySizeLimit();
            // The window manager puts the new frame around the window a
            // moment later, and no event tells when: look again until then.
            for (const int ms : {20, 100, 300, 1000})
                QTimer::singleShot(ms, this, [this] { ApplySizeLimit(); });
            break;
        case bsNone:
            setMinimumSize(0, 0);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            break;
    }
}

void TForm1::ApplySizeLimit() {
    if (BorderStyle_ != bsSizeable) return;
    // The outer window stays within 640 x 480 where the desktop's frame
    // allows it; the whole game area stays visible in any case. The frame
    // is the one seen now: a resizable frame may be larger than the fixed
    // one the window had before, and it is known only once the window
    // manager has put it around the window.
    const QSize limit = QSize(MaxWindowWidth, MaxWindowHeight) - FrameExtents();
    const QSize maximum = WindowSizeForClient().expandedTo(limit);
    if (maximumSize() != maximum) setMaximumSize(maximum);
}

void TForm1::PlaceOnScreen() {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect area = s->availableGeometry();
    PlaceWhenFramed_ = FrameExtents().isEmpty();
    if (PlaceWhenFramed_) {
        // No frame yet: the client area is centred, as the dialogs are, and
        // the window manager is asked to keep it there; the frame goes
        // around it. Once the frame is known the window moves only if it
        // does not fit (FrameMayHaveChanged).
        setGeometry(QRect(PlaceFrameInside(size(), area), size()));
        return;
    }
    move(PlaceFrameInside(size() + FrameExtents(), area));
}

bool TForm1::FrameFits(QPoint corner, QSize frame) const {
    const QScreen* s = screen();
    return !s || s->availableGeometry().contains(QRect(corner, frame));
}

void TForm1::KeepOnScreen() {
    if (BorderStyle_ == bsNone || isFullScreen() || isMinimized()) return;
    if (!FrameFits(frameGeometry().topLeft(), size() + FrameExtents())) PlaceOnScreen();
}

void TForm1::FrameMayHaveChanged() {
    if (PlaceWhenFramed_ && !FrameExtents().isEmpty()) {
        PlaceWhenFramed_ = false;
        KeepOnScreen();
    }
    ApplySizeLimit();
}

void TForm1::FrameExtentsMayHaveChanged() {
    BoundsMayHaveChanged();
    // The toolkit reads the new frame just after the watch's call: the
    // placement looks at it once it has.
    QTimer::singleShot(0, this, [this] { FrameMayHaveChanged(); });
}

void TForm1::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    BoundsMayHaveChanged();
    FrameMayHaveChanged();
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    BoundsMayHaveChanged();
    FrameMayHaveChanged();
}


void TForm1::SaveWindowPlacement() {
    FrameExtents();  // remember the frame while there is one
    Placement_ = TPlacement{normalGeometry().isValid() ? normalGeometry() : geometry(), windowState()};
}

void TForm1::RestoreWindowPlacement() {
    if (!Placement_) return;
    const TPlacement placement = *Placement_;
    Placement_.reset();
    setWindowState(placement.State & ~Qt::WindowFullScreen);
    // Placed by its frame, as at the start, with the client area where it
    // was: a window placed by its client area asks the window manager to
    // keep the client still when the frame changes, which some turn into a
    // jump by the title bar's height at the next resize.
    resize(placement.Geometry.size());
    QPoint corner = placement.Geometry.topLeft() - (geometry().topLeft() - frameGeometry().topLeft());
    // The screen may have shrunk meanwhile: a placement that no longer fits
    // is put inside, as at the start.
    const QSize frame = placement.Geometry.size() + FrameExtents();
    if (const QScreen* s = screen(); s && !FrameFits(corner, frame))
        corner = PlaceFrameInside(frame, s->availableGeometry());
    move(corner);
}

}  // namespace plumora
