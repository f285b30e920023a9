#pragma once

#include <memory>
#include <vector>

#include "frame_presenter.h"

namespace plumora {

class TX11FramePutter;
class TX11RenderEnlarger;

// The native path on X11: the view has a window of its own that the toolkit
// does not paint, and each frame's changes are put into it at once (see
// TX11FramePutter). One to one, the changed rectangles are put from the
// back surface's presented block where it lies in shared memory; enlarged
// by a whole factor, the server enlarges them where it can (the same parts
// put one to one into a pixmap, composited enlarged by RENDER, see
// TX11RenderEnlarger), else the enlargement is written straight into the
// putter's shared memory, a large part in bands of rows that the server
// takes up while the next is written; a fractional scale puts the whole
// picture, smoothed the rest of the way, once per frame. Without shared
// memory the same parts go in requests.
class TX11FramePresenter : public TFramePresenter {
public:
    // Null where the application does not run on X11 or the screen's pixels
    // are not plain 32-bit words.
    static std::unique_ptr<TX11FramePresenter> ForApplication();
    // Without an enlarger the client enlarges.
    TX11FramePresenter(std::unique_ptr<TX11FramePutter> putter, std::unique_ptr<TX11RenderEnlarger> enlarger);
    ~TX11FramePresenter() override;

    bool TakesWindow(WId window) override;
    bool Show(const TViewFrame& frame, const std::vector<QRect>& changed, bool whole) override;
    // Puts the whole view (the server keeps nothing of an exposed window).
    void Paint(const TViewFrame& frame, const QRegion& region) override;
    // Whether the server enlarges the frame in the window taken.
    bool EnlargesOnServer() const { return ServerEnlarges_; }

private:
    // Black margins and the frame.
    void PutWhole(const TViewFrame& frame);
    // The part of the window that shows `framePart` (frame pixels) at the
    // whole factor.
    void PutPart(const TViewFrame& frame, const QRect& framePart);
    // The same, the frame's part put one to one and enlarged by the server;
    // false (nothing put) when the server has no place for the frame.
    bool PutPartEnlargedOnServer(const TViewFrame& frame, const QRect& framePart);
    // The whole picture, smoothed from the whole factor to the target.
    void PutSmoothed(const TViewFrame& frame);
    // Lets the server go of the back surface's memory once frames no longer lie in it.
    void FollowSource(const TViewFrame& frame);

    std::unique_ptr<TX11FramePutter> Putter_;
    std::unique_ptr<TX11RenderEnlarger> Enlarger_;  // null: the client enlarges
    bool Taken_ = false;  // the view's window takes the putter's pixels
    bool ServerEnlarges_ = false;  // and the enlarger composites onto it
};

}  // namespace plumora
