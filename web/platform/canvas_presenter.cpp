/*
 * Keeps an RGBA copy of the display and passes the changed parts of it to the put callback. A
 * partial frame overwrites only its rectangles and relies on the rest being there from earlier
 * frames, so a first frame, a forced one or a change of size goes through PresentWhole, which
 * sizes the picture. Surfaces that are not 32-bit are ignored.
 */
#include "canvas_presenter.h"

#include <utility>

#include "surface_changes.h"

namespace plumora {

TCanvasPresenter::TCanvasPresenter(TPut put) : Put_(std::move(put)) {}

void TCanvasPresenter::Present(const TDirectDrawSurface& surface, const TSurfaceChanges& changes) {
    if (surface.BitCount() != 32) return;
    if (WholeNext_ || changes.All() || surface.Width() != Width_ || surface.Height() != Height_) {
        PresentWhole(surface);
        return;
    }
    for (const TRect& changed : changes.Rects()) {
        const TRect r = ClippedTo(changed, Width_, Height_);
        if (r.Width() <= 0 || r.Height() <= 0) continue;
        Convert(surface, r);
        Put(r);
    }
}

void TCanvasPresenter::PresentWhole(const TDirectDrawSurface& surface) {
    if (surface.BitCount() != 32) return;
    Width_ = surface.Width();
    Height_ = surface.Height();
    // The new width must be set by now: Convert uses it as the picture's row length.
    Rgba_.resize(size_t(Width_) * size_t(Height_));
    WholeNext_ = false;
    const TRect all = surface.ClientRect();
    Convert(surface, all);
    Put(all);
}

void TCanvasPresenter::Convert(const TDirectDrawSurface& surface, const TRect& r) {
    for (int y = r.Top; y < r.Bottom; ++y) {
        const uint32_t* from = surface.Row32(y) + r.Left;
        uint32_t* to = Rgba_.data() + size_t(y) * size_t(Width_) + size_t(r.Left);
        for (int x = r.Left; x < r.Right; ++x) *to++ = RgbaOfPixel(*from++);
    }
}

void TCanvasPresenter::Put(const TRect& r) {
    if (Put_) Put_(reinterpret_cast<const uint8_t*>(Rgba_.data()), Width_, Height_, r);
}

}  // namespace plumora
