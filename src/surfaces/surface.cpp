/*
 * Keeps a surface's pixels in one plain block, or while flipping in two blocks of shared memory,
 * with Tracker_ telling which one is written and where it lags behind the other. MarkDrawn and
 * Touched go through BeginWrite, which copies the lagging parts across before new pixels are
 * drawn. DrawBackdrop skips that catch-up because it covers the whole surface, copying only the
 * parts the tracker asks for.
 */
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

// Blocks in shared memory start on cache lines.
constexpr size_t kBlockAlignment = 64;

}  // namespace

TDirectDrawSurface::TDirectDrawSurface(int width, int height, int bitCount)
    : Width_(std::max(width, 0)), Height_(std::max(height, 0)), BitCount_(bitCount), Serial_(NewSerial()) {
    if (bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        throw std::invalid_argument("unsupported surface depth");
    // Rows are padded to four bytes, as display surfaces usually are.
    Pitch_ = ((Width_ * BitCount_ + 31) / 32) * 4;
    // At 24 bits a row of 5 pixels gives (120 + 31) / 32 * 4 = 16 bytes, one of them padding.
    BlockBytes_ = static_cast<size_t>(Pitch_) * Height_;
    Plain_.assign(BlockBytes_, 0);
    Blocks_[0] = Plain_.data();
}

void TDirectDrawSurface::Fill(uint32_t pixel) {
    for (int y = 0; y < Height_; ++y) {
        uint8_t* row = Row(y);
        for (int x = 0; x < Width_; ++x) {
            uint8_t* p = row + x * (BitCount_ / 8);
            // Lowest byte first: at 16 bits 0x1234 is stored as 34 12, and higher bits are
            // dropped.
            for (int b = 0; b < BitCount_ / 8; ++b) p[b] = uint8_t(pixel >> (8 * b));
        }
    }
}

// One lock at a time: a second call fails until UnlockPixels. An empty rectangle within the
// surface is accepted, and on failure out is left unchanged.
bool TDirectDrawSurface::LockPixels(const TRect& r, TLockedPixels& out) const {
    if (Locked_) return false;
    if (r.Left < 0 || r.Top < 0 || r.Right > Width_ || r.Bottom > Height_ || r.Left > r.Right ||
        r.Top > r.Bottom)
        return false;
    Locked_ = true;
    out.Top = Pixels() + static_cast<size_t>(r.Top) * Pitch_ + static_cast<size_t>(r.Left) * (BitCount_ / 8);
    out.Pitch = Pitch_;
    out.BitCount = BitCount_;
    out.TransparentKey = TransparentKey;
    return true;
}

void TDirectDrawSurface::UnlockPixels() const { Locked_ = false; }

void TDirectDrawSurface::CopyFromOther(const TRect& r) {
    // XOR with 1 picks the other block, so both must exist.
    const uint8_t* from = Blocks_[Tracker_.WrittenBlock() ^ 1];
    uint8_t* to = Pixels();
    const size_t offset = size_t(r.Left) * (size_t(BitCount_) / 8);
    const size_t bytes = size_t(r.Width()) * (size_t(BitCount_) / 8);
    for (int y = r.Top; y < r.Bottom; ++y)
        std::memcpy(to + size_t(y) * size_t(Pitch_) + offset, from + size_t(y) * size_t(Pitch_) + offset, bytes);
}

void TDirectDrawSurface::BeginWrite() {
    Tracker_.StartWrite();
    const TSurfaceChanges& lag = Tracker_.Lag();
    if (lag.Empty()) return;
    if (lag.All()) {
        CopyFromOther(ClientRect());
    } else {
        for (const TRect& r : lag.Rects()) CopyFromOther(r);
    }
    Tracker_.CaughtUp();
}

// The new serial sets backdrops taken from this surface afterwards apart from those laid before
// the write.
void TDirectDrawSurface::Touched() {
    BeginWrite();
    Tracker_.WroteAll();
    Serial_ = NewSerial();
}

void TDirectDrawSurface::MarkDrawn(const TRect& r) {
    const TRect clipped = ClippedTo(r, Width_, Height_);
    if (clipped.Width() <= 0) return;
    // Must run before the caller draws, since catching up would overwrite fresh pixels with the
    // other block's older ones.
    BeginWrite();
    Tracker_.Drew(clipped);
}

void TDirectDrawSurface::CopyFrom(const TDirectDrawSurface& source, int sourceLeft, int sourceTop, const TRect& to) {
    const size_t bytes = size_t(to.Width()) * sizeof(uint32_t);
    for (int y = to.Top; y < to.Bottom; ++y)
        std::memcpy(DrawRow32(y) + to.Left, source.Row32(sourceTop + y - to.Top) + sourceLeft, bytes);
}

void TDirectDrawSurface::DrawBackdrop(const TDirectDrawSurface& source, const TRect& from) {
    const TBackdrop laid{&source, source.Serial_, from};
    // Whatever this block lagged behind the picture is covered.
    Tracker_.StartWrite();
    const TSurfaceChanges& copy = Tracker_.BackdropToCopy(laid);
    if (copy.All()) {
        CopyFrom(source, from.Left, from.Top, ClientRect());
    } else {
        // With from.Left at 64, a part starting at column 10 is read from source column 74.
        for (const TRect& r : copy.Rects()) CopyFrom(source, from.Left + r.Left, from.Top + r.Top, r);
    }
    Tracker_.BackdropLaid(laid);
}

void TDirectDrawSurface::SetTrackChanges(bool on) {
    // Flipping ends first, while the tracker can still tell which block holds the picture.
    if (!on) SetFlipping(false);
    Tracker_.SetTracking(on);
}

void TDirectDrawSurface::SetFlipping(bool on) {
    if (on == Flipping()) return;
    if (on) {
        if (!Tracker_.StartTwoBlocks()) return;
        // Both blocks in one shared memory, each a copy of the picture.
        BlockStride_ = (BlockBytes_ + kBlockAlignment - 1) / kBlockAlignment * kBlockAlignment;
        Shared_ = std::make_unique<TSharedMemory>(BlockStride_ + BlockBytes_);
        Blocks_[0] = Shared_->Data();
        Blocks_[1] = Shared_->Data() + BlockStride_;
        // An empty surface has null block pointers, which memcpy must not be given.
        if (BlockBytes_ > 0) {
            std::memcpy(Blocks_[0], Plain_.data(), BlockBytes_);
            std::memcpy(Blocks_[1], Plain_.data(), BlockBytes_);
        }
        Plain_ = std::vector<uint8_t>();
        return;
    }
    // Between writes the written block holds the whole picture.
    Plain_.assign(Pixels(), Pixels() + BlockBytes_);
    // The picture is already in Plain_, so the shared memory can go.
    Tracker_.EndTwoBlocks();
    Shared_.reset();
    BlockStride_ = 0;
    Blocks_[0] = Plain_.data();
    Blocks_[1] = nullptr;
}

TSharedPixels TDirectDrawSurface::SharedPixels() const {
    // The pointer is borrowed: it dangles once flipping is turned off.
    if (!Shared_) return {};
    return TSharedPixels{Shared_.get(), Tracker_.WrittenBlock() == 0 ? 0 : BlockStride_};
}

}  // namespace plumora
