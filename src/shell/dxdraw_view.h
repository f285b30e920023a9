#pragma once

#include <QImage>
#include <QWidget>

namespace plumora {

class TDirectDrawSurface;

// Shows the display's presented frames in the main window's client area,
// black around them: unscaled at the top-left corner in a window, scaled by
// a whole factor and centred in full screen (see FrameRect). The picture is
// scaled nearest-neighbour, so it stays sharp.
class TDXDrawView : public QWidget {
    Q_OBJECT
public:
    explicit TDXDrawView(QWidget* parent = nullptr);

    // Takes a copy of a finished frame and shows it at the next paint.
    void Present(const TDirectDrawSurface& surface);
    // Full screen: scale the frame to fit the area.
    void SetFitToArea(bool fit);
    bool FitToArea() const { return FitToArea_; }

    // The last presented frame; null before the first.
    const QImage& Frame() const { return Frame_; }
    // Where the frame is painted, in device pixels.
    QRect FramePixels() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the frame is painted, in the painter's logical pixels.
    QRectF FrameArea() const;

    QImage Frame_;
    bool FitToArea_ = false;
};

}  // namespace plumora
