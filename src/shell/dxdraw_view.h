#pragma once

#include <QImage>
#include <QWidget>

namespace plumora {

class TDirectDrawSurface;
class TSurfaceChanges;

// Shows the display's presented frames in the main window's client area,
// black around them: at the top-left corner in a window, scaled by a whole
// factor and centred in full screen (see FrameRect). Only what changed
// since the last frame is copied and repainted. Whole factors scale
// nearest-neighbour; a fractional screen scale is reached by the whole part
// pixel by pixel and a smooth last step, so pixels stay sharp and even.
class TDXDrawView : public QWidget {
    Q_OBJECT
public:
    explicit TDXDrawView(QWidget* parent = nullptr);

    // Copies what changed of a finished frame and shows it at the next paint.
    void Present(const TDirectDrawSurface& surface, const TSurfaceChanges& changes);
    // Full screen: scale the frame to fit the area.
    void SetFitToArea(bool fit);
    bool FitToArea() const { return FitToArea_; }

    // The last presented frame, unscaled; null before the first.
    const QImage& Frame() const { return Frame_; }
    // The picture as it is painted: the frame enlarged by WholeFactor (the
    // frame itself at factor 1).
    const QImage& Shown() const { return Factor_ > 1 ? Scaled_ : Frame_; }
    // Where the frame is painted, in device pixels.
    QRect FramePixels() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the frame is painted, in the painter's logical pixels.
    QRectF FrameArea() const;
    // Brings the enlarged picture up to the layout; true when it was made
    // afresh (the whole picture must be painted again).
    bool FollowLayout();
    // The part of the widget that shows `framePart` (frame pixels).
    QRect WidgetPartShowing(const QRect& framePart) const;

    QImage Frame_;
    QImage Scaled_;  // used while Factor_ > 1
    int Factor_ = 1;
    bool FitToArea_ = false;
};

}  // namespace plumora
