#include "steady_area.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "surface.h"

namespace plumora {

TSurfaceChanges TSteadyArea::Present(const TDirectDrawSurface& surface, TSurfaceChanges changes, bool leaveOut) {
    const TRect area = ClippedTo(Area_, surface.Width(), surface.Height());
    if (area.Width() <= 0 || surface.BitCount() != 32) {
        KeptArea_ = TRect{};
        return changes;
    }
    // The part moved or nothing is kept yet: the viewer is left with the
    // part as the surface has it now, whatever goes out.
    if (area != KeptArea_) {
        Keep(surface, area);
        return changes;
    }
    // Nothing written there: it still holds what was kept.
    if (!changes.Meets(area)) return changes;
    if (SameAsKept(surface)) {
        if (leaveOut) changes.Remove(area);
        return changes;
    }
    Keep(surface, area);
    return changes;
}

bool TSteadyArea::SameAsKept(const TDirectDrawSurface& surface) const {
    const size_t width = size_t(KeptArea_.Width());
    for (int y = KeptArea_.Top; y < KeptArea_.Bottom; ++y) {
        const uint32_t* row = surface.Row32(y) + KeptArea_.Left;
        if (std::memcmp(row, Kept_.data() + size_t(y - KeptArea_.Top) * width, width * sizeof(uint32_t)) != 0)
            return false;
    }
    return true;
}

void TSteadyArea::Keep(const TDirectDrawSurface& surface, const TRect& area) {
    const size_t width = size_t(area.Width());
    Kept_.resize(width * size_t(area.Height()));
    for (int y = area.Top; y < area.Bottom; ++y) {
        const uint32_t* row = surface.Row32(y) + area.Left;
        std::copy(row, row + width, Kept_.begin() + std::ptrdiff_t(size_t(y - area.Top) * width));
    }
    KeptArea_ = area;
}

}  // namespace plumora
