#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <vector>

#include "surface.h"

namespace plumora {

class TEnlargedFrame;
class TFramePlacement;

// The view's last presented frame, as a presenter reads it.
struct TViewFrame {
    // The frame's pixels (0x00RRGGBB, what Format_RGB32 reads), where the
    // surface's presented block holds them, or the view's own copy; null
    // before the first frame.
    const QImage& Pixels;
    // Where they lie in shared memory, when they do.
    TSharedPixels Shared;
    // Whether the view is shown; a hidden one's window shows nothing.
    bool Visible;
    const TFramePlacement& Placement;
    // The frame enlarged by Placement.Factor().
    TEnlargedFrame& Enlarged;
};

// How the view's frames reach its window, chosen once for the view: put
// straight into the view's own X11 window, or painted by the toolkit.
class TFramePresenter {
public:
    virtual ~TFramePresenter() = default;
    // The view's window exists (anew): false when this presenter cannot
    // show frames in it, and the toolkit paints them instead.
    virtual bool TakesWindow(WId window) = 0;
    // A presented frame (also while the view is hidden). `changed` lists the parts of the frame (frame
    // pixels) that differ from the last one; `whole` asks for the whole view,
    // margins and all. True when the frame is in the window now, false when
    // it gets there with the next paint.
    virtual bool Show(const TViewFrame& frame, const std::vector<QRect>& changed, bool whole) = 0;
    // The view's paint event, for `region` (logical pixels).
    virtual void Paint(const TViewFrame& frame, const QRegion& region) = 0;
};

}  // namespace plumora
