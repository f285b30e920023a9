/*
 * Allocates a zeroed block of pixels, fills it at any of four depths and lends out rectangles of
 * it for reading. The constructor fixes the size, depth and row pitch that the other methods rely
 * on for their addresses. A lock is a single flag, so each successful LockPixels needs an
 * UnlockPixels before the next.
 */
#include "surface.h"

#include <algorithm>
#include <stdexcept>

namespace plumora {

TDirectDrawSurface::TDirectDrawSurface(int width, int height, int bitCount)
    : Width_(std::max(width, 0)), Height_(std::max(height, 0)), BitCount_(bitCount) {
    if (bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        throw std::invalid_argument("unsupported surface depth");
    // Rows are padded to four bytes, as display surfaces usually are.
    Pitch_ = ((Width_ * BitCount_ + 31) / 32) * 4;
    Bits_.assign(static_cast<size_t>(Pitch_) * Height_, 0);
}

void TDirectDrawSurface::Fill(uint32_t pixel) {
    for (int y = 0; y < Height_; ++y) {
        uint8_t* row = Row(y);
        for (int x = 0; x < Width_; ++x) {
            uint8_t* p = row + x * (BitCount_ / 8);
            // Low byte first; shallower depths drop the value's upper bytes.
            for (int b = 0; b < BitCount_ / 8; ++b) p[b] = uint8_t(pixel >> (8 * b));
        }
    }
}

bool TDirectDrawSurface::LockPixels(const TRect& r, TLockedPixels& out) const {
    if (Locked_) return false;
    // Right and Bottom are exclusive, so they may equal the size, and an empty rectangle passes.
    if (r.Left < 0 || r.Top < 0 || r.Right > Width_ || r.Bottom > Height_ || r.Left > r.Right ||
        r.Top > r.Bottom)
        return false;
    Locked_ = true;
    out.Top = Bits_.data() + static_cast<size_t>(r.Top) * Pitch_ +
              static_cast<size_t>(r.Left) * (BitCount_ / 8);
    out.Pitch = Pitch_;
    out.BitCount = BitCount_;
    out.TransparentKey = TransparentKey;
    return true;
}

void TDirectDrawSurface::UnlockPixels() const { Locked_ = false; }

}  // namespace plumora
