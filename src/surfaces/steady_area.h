#pragma once

#include <cstdint>
#include <vector>

#include "rect.h"
#include "surface_changes.h"

namespace plumora {

class TDirectDrawSurface;

// A part of the back surface that each frame draws anew but that seldom
// looks different (the worm counter and its icon). It keeps the pixels last
// presented there, and a frame that shows the same there again goes to the
// viewer without that part among its changes: what the viewer has there
// already is what the frame holds, so every presented picture stays the
// same pixel for pixel and only fewer pixels travel. Whatever makes the
// part look different (another count, a sprite passing over it or leaving
// it, another backdrop, a picture laid over it) is seen in its pixels.
// 32-bit surfaces only; on others the changes go out as they are.
class TSteadyArea {
public:
    // The part, clipped to the surface at each frame; an empty rectangle
    // (the default) is none.
    void SetArea(const TRect& area) { Area_ = area; }
    const TRect& Area() const { return Area_; }

    // A frame of `surface` goes to the viewer, `changes` being what was
    // written on it since the frame before (everything for a new surface):
    // returns what the viewer must copy, and keeps the part's pixels for
    // the next frame. With `leaveOut` false the changes go out as they are.
    TSurfaceChanges Present(const TDirectDrawSurface& surface, TSurfaceChanges changes, bool leaveOut = true);

private:
    bool SameAsKept(const TDirectDrawSurface& surface) const;
    void Keep(const TDirectDrawSurface& surface, const TRect& area);

    TRect Area_;
    TRect KeptArea_;  // where Kept_ was read; empty while nothing is kept
    std::vector<uint32_t> Kept_;
};

}  // namespace plumora
