#include "surface.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>

namespace plumora {

namespace {

// A number no other surface has had: what a backdrop remembers of its source
// besides the address, which a later surface may reuse.
uint64_t NewSerial() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

TDirectDrawSurface::TDirectDrawSurface(int width, int height, int bitCount)
    : Width_(std::max(width, 0)), Height_(std::max(height, 0)), BitCount_(bitCount), Serial_(NewSerial()) {
    if (bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        throw std::invalid_argument("unsupported surface depth");
    // Rows are padded to four bytes, as display surfaces usually are.
    Pitch_ = ((Width_ * BitCount_ + 31) / 32) * 4;
    Buffers_[0].Bits.assign(static_cast<size_t>(Pitch_) * Height_, 0);
    Changed_.AddAll();
}

void TDirectDrawSurface::Fill(uint32_t pixel) {
    for (int y = 0; y < Height_; ++y) {
        uint8_t* row = Row(y);
        for (int x = 0; x < Width_; ++x) {
            uint8_t* p = row + x * (BitCount_ / 8);
            for (int b = 0; b < BitCount_ / 8; ++b) p[b] = uint8_t(pixel >> (8 * b));
        }
    }
}

bool TDirectDrawSurface::LockPixels(const TRect& r, TLockedPixels& out) const {
    if (Locked_) return false;
    if (r.Left < 0 || r.Top < 0 || r.Right > Width_ || r.Bottom > Height_ || r.Left > r.Right ||
        r.Top > r.Bottom)
        return false;
    Locked_ = true;
    out.Top = Pixels().data() + static_cast<size_t>(r.Top) * Pitch_ +
              static_cast<size_t>(r.Left) * (BitCount_ / 8);
    out.Pitch = Pitch_;
    out.BitCount = BitCount_;
    out.TransparentKey = TransparentKey;
    return true;
}

void TDirectDrawSurface::UnlockPixels() const { Locked_ = false; }

void TDirectDrawSurface::BeginWrite() {
    if (!Flipping_ || !Held_) return;
    Current_ ^= 1;
    Held_ = false;
    CurrentStale_ = std::move(OtherStale_);
    OtherStale_.Clear();
}

void TDirectDrawSurface::CopyFromOther(const TRect& r) {
    const std::vector<uint8_t>& from = Other().Bits;
    std::vector<uint8_t>& to = Current().Bits;
    const size_t offset = size_t(r.Left) * (size_t(BitCount_) / 8);
    const size_t bytes = size_t(r.Width()) * (size_t(BitCount_) / 8);
    for (int y = r.Top; y < r.Bottom; ++y)
        std::memcpy(to.data() + size_t(y) * size_t(Pitch_) + offset, from.data() + size_t(y) * size_t(Pitch_) + offset,
                    bytes);
}

void TDirectDrawSurface::SyncCurrent() {
    if (CurrentStale_.Empty()) return;
    if (CurrentStale_.All()) {
        CopyFromOther(ClientRect());
    } else {
        for (const TRect& r : CurrentStale_.Rects()) CopyFromOther(r);
    }
    // The same pixels: the same backdrop and the same drawing over it.
    Current().DrawnOver = Other().DrawnOver;
    Current().Backdrop = Other().Backdrop;
    CurrentStale_.Clear();
}

void TDirectDrawSurface::Touched() {
    BeginWrite();
    SyncCurrent();
    Changed_.AddAll();
    DrawnOver_.AddAll();
    Current().DrawnOver.AddAll();
    if (Flipping_) OtherStale_.AddAll();
    Serial_ = NewSerial();
}

void TDirectDrawSurface::MarkDrawn(const TRect& r) {
    const TRect clipped = ClippedTo(r, Width_, Height_);
    if (clipped.Width() <= 0) return;
    BeginWrite();
    SyncCurrent();
    Changed_.Add(clipped);
    if (Backdrop_) DrawnOver_.Add(clipped);
    if (Current().Backdrop) Current().DrawnOver.Add(clipped);
    if (Flipping_) OtherStale_.Add(clipped);
}

void TDirectDrawSurface::CopyFrom(const TDirectDrawSurface& source, int sourceLeft, int sourceTop, const TRect& to) {
    const size_t bytes = size_t(to.Width()) * sizeof(uint32_t);
    for (int y = to.Top; y < to.Bottom; ++y)
        std::memcpy(DrawRow32(y) + to.Left, source.Row32(sourceTop + y - to.Top) + sourceLeft, bytes);
}

void TDirectDrawSurface::DrawBackdrop(const TDirectDrawSurface& source, const TRect& from) {
    const TBackdrop laid{&source, source.Serial_, from};
    BeginWrite();
    // The pixels of this block: what was drawn over its own backdrop goes
    // back, or everything. Whatever it lagged behind the picture is covered.
    TBuffer& block = Current();
    if (TrackChanges_ && block.Backdrop && *block.Backdrop == laid && !block.DrawnOver.All()) {
        for (const TRect& r : block.DrawnOver.Rects()) CopyFrom(source, from.Left + r.Left, from.Top + r.Top, r);
    } else {
        CopyFrom(source, from.Left, from.Top, ClientRect());
    }
    block.DrawnOver.Clear();
    block.Backdrop = TrackChanges_ ? std::optional<TBackdrop>(laid) : std::nullopt;
    CurrentStale_.Clear();
    // The picture: what changed is what was drawn over the same backdrop,
    // or everything.
    if (TrackChanges_ && Backdrop_ && *Backdrop_ == laid && !DrawnOver_.All()) {
        for (const TRect& r : DrawnOver_.Rects()) {
            Changed_.Add(r);
            if (Flipping_) OtherStale_.Add(r);
        }
    } else {
        Changed_.AddAll();
        if (Flipping_) OtherStale_.AddAll();
    }
    DrawnOver_.Clear();
    if (TrackChanges_) Backdrop_ = laid;
}

TSurfaceChanges TDirectDrawSurface::TakeChanges() {
    TSurfaceChanges taken = std::move(Changed_);
    Changed_.Clear();
    // Untracked, every frame counts as wholly changed.
    if (!TrackChanges_) {
        taken.AddAll();
        Changed_.AddAll();
    }
    // The presented block is the viewer's until the next frame is presented.
    if (Flipping_) Held_ = true;
    return taken;
}

void TDirectDrawSurface::SetTrackChanges(bool on) {
    if (!on) SetFlipping(false);
    TrackChanges_ = on;
    Backdrop_.reset();
    DrawnOver_.Clear();
    for (TBuffer& block : Buffers_) {
        block.Backdrop.reset();
        block.DrawnOver.Clear();
    }
    Changed_.AddAll();
}

void TDirectDrawSurface::SetFlipping(bool on) {
    if (on == Flipping_ || (on && !TrackChanges_)) return;
    if (on) {
        // The second block starts as a copy of the first.
        Buffers_[Current_ ^ 1] = Buffers_[Current_];
    } else {
        SyncCurrent();
        if (Current_ != 0) Buffers_[0] = std::move(Buffers_[Current_]);
        Buffers_[1] = TBuffer{};
        Current_ = 0;
    }
    Flipping_ = on;
    Held_ = false;
    CurrentStale_.Clear();
    OtherStale_.Clear();
}

}  // namespace plumora
