#pragma once

#include <QImage>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

#include "enlarged_frame.h"
#include "frame_placement.h"
#include "surface.h"

class QScreen;
class QWindow;

namespace plumora {

class TFramePresenter;
class TSurfaceChanges;
struct TViewFrame;

// Shows the display's presented frames in the main window's client area,
// black around them: at the top-left corner in a window, scaled by a whole
// factor and centred in full screen (see TFramePlacement). Only what changed
// since the last frame reaches the window. Whole factors scale
// nearest-neighbour; a fractional screen scale is reached by the whole part
// pixel by pixel and a smooth last step, so pixels stay sharp and even.
//
// The frame is shown from where the back surface's presented block holds it
// (a flipping surface leaves that block untouched until the next frame is
// presented), not copied; of a surface that does not flip (the plain path
// without change tracking), what changed is copied.
// How it reaches the window is chosen once, when the view's window first
// exists: on X11 the view has a window of its own and puts each frame's
// changes into it at once (TX11FramePresenter); elsewhere, or where that
// window takes other pixels, the toolkit paints them (TPaintedFramePresenter).
// The view's size and its screen's pixel ratio are read when they change.
class TDXDrawView : public QWidget {
    Q_OBJECT
public:
    explicit TDXDrawView(QWidget* parent = nullptr);
    ~TDXDrawView() override;

    // Shows a finished frame, repainting what changed. A flipping surface's
    // presented pixels are shown where they lie (they stay untouched until
    // the next frame is presented); of another surface, what changed is
    // copied.
    void Present(const TDirectDrawSurface& surface, const TSurfaceChanges& changes);
    // The surface is about to be freed: the frame shown from its pixels is
    // copied, so that the last frame stays on the screen.
    void KeepOwnCopy();
    // The window's pixels may have been made anew (a new size, a restore,
    // an expose): where the toolkit paints the view, it keeps earlier
    // frames' pixels only in the buffer that showed them, and a new one
    // holds nothing. The view is painted whole now and with the next few
    // frames, one for each buffer the toolkit may take turns with.
    void RepaintWhole();
    // Full screen: scale the frame to fit the area.
    void SetFitToArea(bool fit);
    bool FitToArea() const { return Placement_.FitToArea(); }

    // The last presented frame, unscaled; null before the first.
    const QImage& Frame() const { return Frame_; }
    // The picture as it is painted: the frame enlarged by the whole factor
    // (the frame itself at factor 1). Where the window's pixels are written
    // directly, this copy is brought up to date only when asked for.
    const QImage& Shown() const { return Enlarged_.Of(Frame_); }
    // Where the frame is shown, in device pixels.
    QRect FrameDeviceRect() const { return Placement_.DeviceTarget(); }

    QSize sizeHint() const override;
    // No painter where the view puts its pixels itself.
    QPaintEngine* paintEngine() const override;
    // Whether frames go straight into the view's own X11 window.
    bool PutsFrames() const { return PutsFrames_; }

    // Told when a presented frame has reached the window (once per frame,
    // not for repaints of the same one).
    std::function<void()> OnFramePainted;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Reads the view's size and pixel ratio from the toolkit; a new
    // placement of the frame shows the whole view again.
    void ReadGeometry();
    // Follows the screen of the view's window: its pixel ratio may change.
    void WatchScreen();
    // The frame's place or enlargement changed.
    void Relaid();
    // The view's own window exists (anew): the native presenter takes it, or
    // the toolkit paints from then on (true). Once per window.
    bool TakeWindowOnce();
    bool TakeWindow();
    // Whether this frame is one of those shown whole.
    bool TakeWholeRepaint();
    void FramePainted();
    TViewFrame ViewFrame();

    QImage Frame_;
    TSharedPixels Shared_;  // where Frame_ lies in shared memory, if it does
    bool OwnCopy_ = false;  // Frame_ is the view's copy, not the surface's block
    bool FramePending_ = false;  // presented, not yet in the window
    TFramePlacement Placement_;
    mutable TEnlargedFrame Enlarged_;
    int WholeRepaints_ = 0;
    std::unique_ptr<TFramePresenter> Presenter_;
    bool PutsFrames_ = false;
    WId TakenWindow_ = 0;
    QPointer<QWindow> WatchedWindow_;
    QMetaObject::Connection ScreenDots_;
};

}  // namespace plumora
