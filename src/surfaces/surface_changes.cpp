#include "surface_changes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace plumora {

TRect UnionOf(const TRect& a, const TRect& b) {
    if (a.Width() <= 0 || a.Height() <= 0) return b;
    if (b.Width() <= 0 || b.Height() <= 0) return a;
    return TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                 std::max(a.Bottom, b.Bottom)};
}

TRect ClippedTo(const TRect& r, int width, int height) {
    const TRect c{std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, width), std::min(r.Bottom, height)};
    if (c.Left >= c.Right || c.Top >= c.Bottom) return TRect{};
    return c;
}

namespace {

int64_t AreaOf(const TRect& r) { return int64_t(r.Width()) * r.Height(); }

bool Overlap(const TRect& a, const TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

}  // namespace

void TSurfaceChanges::Add(const TRect& r) {
    if (All_) return;
    if (r.Width() <= 0 || r.Height() <= 0) {
        // Outside the contract: covered by any known rectangle, as a union
        // with nothing is that rectangle.
        if (Rects_.empty()) Rects_.push_back(r);
        return;
    }
    TRect added = r;
    int64_t addedArea = AreaOf(added);
    // A rectangle is merged with a known one (a sprite's old and new place)
    // where their box is no larger than the two apart, or larger by only a
    // few pixels: fewer rectangles copy fewer pixels twice, and each one
    // that goes to the screen costs a request of its own. Known rectangles
    // are never empty, so their box with `added` is the plain bounds.
    for (size_t i = 0; i < Rects_.size();) {
        const TRect& known = Rects_[i];
        const TRect box{std::min(known.Left, added.Left), std::min(known.Top, added.Top),
                        std::max(known.Right, added.Right), std::max(known.Bottom, added.Bottom)};
        if (box == known) return;  // already covered
        const int64_t boxArea = AreaOf(box);
        const int64_t extra = boxArea - AreaOf(known) - addedArea;
        if (extra <= 0 || (extra <= MergeSlack && !Overlap(known, added))) {
            added = box;
            addedArea = boxArea;
            Rects_.erase(Rects_.begin() + std::ptrdiff_t(i));
            i = 0;  // the larger box may now meet others
            continue;
        }
        ++i;
    }
    if (Rects_.size() < MaxRects) {
        Rects_.push_back(added);
        return;
    }
    TRect box = added;
    for (const TRect& known : Rects_) box = UnionOf(box, known);
    Rects_.assign(1, box);
}

void TSurfaceChanges::Add(const TSurfaceChanges& other) {
    if (All_ || &other == this) return;
    if (other.All_) {
        AddAll();
        return;
    }
    if (Rects_.empty() && other.Settled_) {
        Rects_ = other.Rects_;
        return;
    }
    for (const TRect& r : other.Rects_) Add(r);
}

bool TSurfaceChanges::Meets(const TRect& r) const {
    return All_ || std::any_of(Rects_.begin(), Rects_.end(), [&r](const TRect& known) { return Overlap(known, r); });
}

void TSurfaceChanges::Remove(const TRect& r) {
    if (All_) return;
    std::vector<TRect> rest;
    const auto keep = [&rest](const TRect& part) {
        if (part.Width() > 0 && part.Height() > 0) rest.push_back(part);
    };
    for (const TRect& known : Rects_) {
        if (!Overlap(known, r)) {
            rest.push_back(known);
            continue;
        }
        Settled_ = false;  // the parts lie close, unmerged
        // Above and below across the whole width, then left and right of r.
        const int32_t top = std::max(known.Top, r.Top), bottom = std::min(known.Bottom, r.Bottom);
        keep(TRect{known.Left, known.Top, known.Right, top});
        keep(TRect{known.Left, bottom, known.Right, known.Bottom});
        keep(TRect{known.Left, top, std::min(known.Right, r.Left), bottom});
        keep(TRect{std::max(known.Left, r.Right), top, known.Right, bottom});
    }
    Rects_ = std::move(rest);
}

void TSurfaceChanges::AddAll() {
    All_ = true;
    Rects_.clear();
    Settled_ = true;
}

void TSurfaceChanges::Clear() {
    All_ = false;
    Rects_.clear();
    Settled_ = true;
}

}  // namespace plumora
