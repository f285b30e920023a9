/*
 * Keeps a bounded record of which parts of a surface changed, with the rectangle arithmetic it
 * needs. Add collects rectangles until the list is full, then trades precision for one enclosing
 * box. AddAll overrides the list until Clear starts afresh.
 */
#include "surface_changes.h"

#include <algorithm>

namespace plumora {

TRect UnionOf(const TRect& a, const TRect& b) {
    if (a.Width() <= 0 || a.Height() <= 0) return b;
    if (b.Width() <= 0 || b.Height() <= 0) return a;
    return TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                 std::max(a.Bottom, b.Bottom)};
}

TRect ClippedTo(const TRect& r, int width, int height) {
    const TRect c{std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, width), std::min(r.Bottom, height)};
    // A rectangle wholly outside comes out inverted, such as 120 to 100 at width 100.
    if (c.Left >= c.Right || c.Top >= c.Bottom) return TRect{};
    return c;
}

void TSurfaceChanges::Add(const TRect& r) {
    if (All_) return;
    // The same place written again (a sprite standing still, the counter)
    // needs no second entry.
    for (const TRect& known : Rects_)
        if (known.Left <= r.Left && known.Top <= r.Top && known.Right >= r.Right && known.Bottom >= r.Bottom)
            return;
    if (Rects_.size() < MaxRects) {
        Rects_.push_back(r);
        return;
    }
    // The box may cover unchanged pixels but loses no recorded change.
    TRect box = r;
    for (const TRect& known : Rects_) box = UnionOf(box, known);
    Rects_.assign(1, box);
}

void TSurfaceChanges::AddAll() {
    All_ = true;
    Rects_.clear();
}

void TSurfaceChanges::Clear() {
    All_ = false;
    Rects_.clear();
}

}  // namespace plumora
