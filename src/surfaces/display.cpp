/*
 * Runs the life of a back surface: picks a screen mode, creates the surface, hands out finished
 * frames and tells listeners when it comes and goes. Whether Surface_ exists is the one sign that
 * the display is up, so it is set before the Initialized notice and freed only after the closing
 * callbacks. A frame goes from drawing, perhaps through SurfaceCanvas, to PresentFrame, which
 * takes the surface's changes, passes them through Steady_ and calls OnPresent.
 */
#include "display.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <utility>

#include "canvas.h"

namespace plumora {

TDisplayMode SelectDisplayMode(const TDisplaySettings& want, const std::vector<TDisplayMode>& offered) {
    const TDisplayMode exact{want.Width, want.Height, want.BitCount};
    if (std::find(offered.begin(), offered.end(), exact) != offered.end()) return exact;

    // Smallest means least area; the strict comparison keeps the first offered of equals. Depth
    // counts only with FixedBitCount.
    auto smallest = [&](auto&& accept) {
        std::optional<TDisplayMode> best;
        for (const TDisplayMode& m : offered) {
            if (m.Width < want.Width || m.Height < want.Height) continue;
            if (want.FixedBitCount && m.BitCount != want.BitCount) continue;
            if (!accept(m)) continue;
            if (!best || int64_t(m.Width) * m.Height < int64_t(best->Width) * best->Height) best = m;
        }
        return best;
    };
    if (want.FixedRatio) {
        // Cross-multiplied to compare ratios without rounding: for 640x480, 1280x960 fits (1280 *
        // 480 = 960 * 640), while 1280x720 does not.
        if (auto m = smallest([&](const TDisplayMode& m) {
                return int64_t(m.Width) * want.Height == int64_t(m.Height) * want.Width;
            }))
            return *m;
    }
    if (auto m = smallest([](const TDisplayMode&) { return true; })) return *m;

    char message[96];
    std::snprintf(message, sizeof message, "Display mode cannot be changed (%dx%d %dbit)", want.Width,
                  want.Height, want.BitCount);
    throw EDXDrawError(message);
}

TDXDraw::TDXDraw() = default;

// Listeners get Destroying here, not Finalized, and OnFinalize is not raised. The canvas goes
// before the surface it may be attached to.
TDXDraw::~TDXDraw() {
    if (Surface_ && OnSurfaceGoing) OnSurfaceGoing();
    Notify(TDXDrawNotifyType::Destroying);
    Canvas_.reset();
    Surface_.reset();
}

void TDXDraw::StartDisplay() {
    StopDisplay();
    if (FullScreen()) {
        // Without OfferedModes the list is empty, so a full-screen start throws.
        std::vector<TDisplayMode> modes = OfferedModes ? OfferedModes() : std::vector<TDisplayMode>{};
        Mode_ = SelectDisplayMode(Display, modes);  // throws, display stays down
    } else {
        Mode_ = TDisplayMode{};
    }
    Surface_ = std::make_unique<TDirectDrawSurface>(SurfaceWidth, SurfaceHeight, 32);
    Surface_->SetTrackChanges(TrackChanges);
    Surface_->SetFlipping(TrackChanges);
    Notify(TDXDrawNotifyType::Initialized);
    if (OnInitialize) OnInitialize();
}

void TDXDraw::StopDisplay() {
    if (!Initialized()) return;
    if (Canvas_) Canvas_->Release();
    // Later listeners depend on earlier ones (the sprite engine draws the
    // image list's items), so they hear of the end first.
    Notify(TDXDrawNotifyType::Finalized, true);
    if (OnFinalize) OnFinalize();
    // The canvas stays (its font and brush persist); only the surface goes.
    if (Canvas_) Canvas_->Detach();
    // Surface_ is still set through all the calls above and this one, so they can still reach the
    // last frame.
    if (OnSurfaceGoing) OnSurfaceGoing();
    Surface_.reset();
}

void TDXDraw::PresentFrame() {
    if (!Initialized()) return;
    // Canvas drawing must end before the changes are taken and the frame is handed on.
    if (Canvas_) Canvas_->Release();
    const TSurfaceChanges changes = Steady_.Present(*Surface_, Surface_->TakeChanges(), LeaveOutSteadyArea);
    if (OnPresent) OnPresent(*Surface_, changes);
}

TCanvas& TDXDraw::SurfaceCanvas() {
    if (!Initialized()) throw EDXDrawError("The display is not initialized");
    if (!Canvas_) throw std::logic_error("The display was given no text canvas");
    // Attached at each call, since StopDisplay detaches the canvas and a restart makes a new
    // surface.
    Canvas_->Attach(*Surface_);
    return *Canvas_;
}

void TDXDraw::SetCanvas(std::unique_ptr<TCanvas> canvas) {
    if (Canvas_) Canvas_->Detach();
    Canvas_ = std::move(canvas);
}

void TDXDraw::ReleaseCanvas() {
    if (Canvas_) Canvas_->Release();
}

TDXDraw::TListenerId TDXDraw::RegisterNotifyEvent(TListener listener) {
    // Ids are not reused, so one noted by Notify cannot come to mean a later listener.
    const TListenerId id = NextId_++;
    Listeners_.push_back({id, listener});
    // Called through a copy: the listener may register or unregister others.
    if (Initialized()) listener(*this, TDXDrawNotifyType::Initialized);
    return id;
}

void TDXDraw::UnRegisterNotifyEvent(TListenerId id) {
    auto it = std::find_if(Listeners_.begin(), Listeners_.end(), [id](const TEntry& e) { return e.Id == id; });
    if (it == Listeners_.end()) return;
    // Taken out before the erase destroys the entry; called afterwards, when the list may change
    // freely.
    TListener fn = std::move(it->Fn);
    Listeners_.erase(it);
    if (Initialized()) fn(*this, TDXDrawNotifyType::Finalized);
}

void TDXDraw::Notify(TDXDrawNotifyType kind, bool lastFirst) {
    // Each listener registered now is called unless an earlier one
    // unregistered it meanwhile (its owner may be gone); calls go through
    // copies because a call may change the list.
    std::vector<TListenerId> ids;
    // With ids 1, 2, 3 and lastFirst, 3 is called first; if it unregisters 2, only 1 follows.
    // Listeners added meanwhile are not in this round.
    for (const TEntry& e : Listeners_) ids.push_back(e.Id);
    if (lastFirst) std::reverse(ids.begin(), ids.end());
    for (TListenerId id : ids) {
        auto it = std::find_if(Listeners_.begin(), Listeners_.end(), [id](const TEntry& e) { return e.Id == id; });
        if (it == Listeners_.end()) continue;
        TListener fn = it->Fn;
        fn(*this, kind);
    }
}

}  // namespace plumora
