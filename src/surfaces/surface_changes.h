#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rect.h"

namespace plumora {

// The parts of a surface that were written: a short list of rectangles (they
// may overlap), or the whole surface. Rectangles that overlap, or lie close,
// are merged where that adds few pixels; a list that grows long is folded
// into its bounding box. Either way every written pixel stays covered.
class TSurfaceChanges {
public:
    static constexpr size_t MaxRects = 48;
    // Apart rectangles are merged when their box adds at most this many
    // pixels (about what one more rectangle costs to send to the screen).
    static constexpr int64_t MergeSlack = 2048;

    bool All() const { return All_; }
    bool Empty() const { return !All_ && Rects_.empty(); }
    // Meaningful only while All() is false.
    const std::vector<TRect>& Rects() const { return Rects_; }

    // r must be non-empty and already clipped to the surface.
    void Add(const TRect& r);
    // All of `other`'s changes, the same as adding its rectangles one by one
    // in order; to a list without any, a plain copy where that is the same.
    void Add(const TSurfaceChanges& other);
    void AddAll();
    void Clear();
    // Whether any changed rectangle meets r (always, for the whole surface).
    bool Meets(const TRect& r) const;
    // Takes r out: each rectangle that meets it is cut into the parts
    // around it, which are kept apart (merged, they could take part of r in
    // again), so the list may grow past MaxRects by up to three a cut
    // rectangle. A change of the whole surface stays whole.
    void Remove(const TRect& r);

private:
    bool All_ = false;
    std::vector<TRect> Rects_;
    // No two of the rectangles would merge, as where each came by Add: added
    // in order to an empty list they stay as they are. Not after a cut.
    bool Settled_ = true;
};

// The smallest rectangle holding both (either may be empty).
TRect UnionOf(const TRect& a, const TRect& b);
// The part of r inside the width x height rectangle at the origin; empty
// (all zero) when they do not meet.
TRect ClippedTo(const TRect& r, int width, int height);

}  // namespace plumora
