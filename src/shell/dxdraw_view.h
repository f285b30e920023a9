#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace plumora {

class TDirectDrawSurface;
class TSurfaceChanges;
class TX11FramePutter;

// Shows the display's presented frames in the main window's client area,
// black around them: at the top-left corner in a window, scaled by a whole
// factor and centred in full screen (see FrameRect). Only what changed
// since the last frame is copied and repainted. Whole factors scale
// nearest-neighbour; a fractional screen scale is reached by the whole part
// pixel by pixel and a smooth last step, so pixels stay sharp and even.
// On X11 the view has a window of its own and puts each frame's changes
// into it at once (see TX11FramePutter); elsewhere Qt paints them.
class TDXDrawView : public QWidget {
    Q_OBJECT
public:
    explicit TDXDrawView(QWidget* parent = nullptr);
    ~TDXDrawView() override;

    // Shows a finished frame at the next paint, repainting what changed. A
    // flipping surface's presented pixels are shown where they lie (they
    // stay untouched until the next frame is presented); of another
    // surface, what changed is copied.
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
    bool FitToArea() const { return FitToArea_; }

    // The last presented frame, unscaled; null before the first.
    const QImage& Frame() const { return Frame_; }
    // The picture as it is painted: the frame enlarged by WholeFactor (the
    // frame itself at factor 1). Where the window's pixels can be written
    // directly, the enlargement goes straight there and this copy is
    // brought up to date only when asked for.
    const QImage& Shown() const;
    // Where the frame is painted, in device pixels.
    QRect FramePixels() const;

    QSize sizeHint() const override;
    // No painter on X11, where the view puts its pixels itself.
    QPaintEngine* paintEngine() const override;
    // Whether frames go straight into the view's own X11 window.
    bool PutsFrames() const { return Putter_ != nullptr; }

    // Told when a presented frame has been painted into the window (once per
    // frame, not for repaints of the same one).
    std::function<void()> OnFramePainted;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Where the frame is painted, in the painter's logical pixels.
    QRectF FrameArea() const;
    // Brings the enlarged picture up to the layout; true when it was made
    // afresh (the whole picture must be painted again).
    bool FollowLayout();
    // The part of the widget that shows `framePart` (frame pixels) when the
    // frame is painted at `target` (FramePixels).
    QRect WidgetPartShowing(const QRect& framePart, const QRect& target) const;
    // The same in device pixels, for a target enlarged by the whole factor.
    QRect DevicePartShowing(const QRect& framePart, const QRect& target) const;
    // Whether `target` is the frame enlarged by the whole factor (no smooth step).
    bool EnlargedExactly(const QRect& target) const;
    // Whether this frame is one of those painted whole (RepaintWhole).
    bool TakeWholeRepaint();
    // The view's size in device pixels.
    QSize AreaPixels() const;
    // The enlarged copy must take these changed parts up when next asked for.
    void MarkEnlargedStale(const std::vector<QRect>& parts);

    // Writes the enlarged frame straight into the window's pixels for each
    // rectangle of `region`; false (and nothing done) where the painter
    // does not paint on plain 32-bit pixels one to one.
    bool PaintDirectly(QPainter& painter, const QRegion& region, const QRect& target);
    void PaintFrame(const QRegion& region);

    // X11: the putter once the view's window exists and takes its pixels;
    // null otherwise (a window that does not is left to Qt from then on).
    TX11FramePutter* ReadyPutter();
    // Puts the whole view: black margins and the frame.
    void PutWhole(TX11FramePutter& putter);
    // Puts the part of the window that shows `framePart` (frame pixels).
    void PutPart(TX11FramePutter& putter, const QRect& framePart, const QRect& target);

    QImage Frame_;
    bool Borrowed_ = false;  // Frame_ lies in the surface's presented block
    bool FramePending_ = false;  // presented, not yet painted
    mutable QImage Scaled_;       // used while Factor_ > 1
    mutable QRegion ScaledStale_;  // parts of the frame not yet enlarged into it
    int Factor_ = 1;
    bool FitToArea_ = false;
    int WholeRepaints_ = 0;
    std::unique_ptr<TX11FramePutter> Putter_;
};

}  // namespace plumora
