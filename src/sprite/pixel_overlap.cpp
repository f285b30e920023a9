#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "surface.h"
#include "vector_clones.h"
#include "image_sprite.h"

namespace plumora {

namespace {

// Keeps a store open for reading and closes it when it goes out of scope.
class TStoreLock {
public:
    TStoreLock() = default;
    TStoreLock(const TStoreLock&) = delete;
    TStoreLock& operator=(const TStoreLock&) = delete;
    ~TStoreLock() {
        if (Store_) Store_->UnlockPixels();
    }

    bool Open(const TDirectDrawSurface& store, const TRect& r) {
        if (!store.LockPixels(r, Pixels)) return false;
        Store_ = &store;
        return true;
    }

    TLockedPixels Pixels;

private:
    const TDirectDrawSurface* Store_ = nullptr;
};

// One window to read: the address of its top-left pixel, the row pitch and
// the key of its store.
struct TWindowPixels {
    const uint8_t* Top;
    int Pitch;
    uint32_t Key;
};

// A pixel of the given depth read as a little-endian number; at 32 bits only
// the low 24 bits count (PixelMask), so a 32-bit pixel is read whole and
// masked: one load instead of three.
template <int Bits>
inline uint32_t ReadPixel(const uint8_t* p) {
    if constexpr (Bits == 8) {
        return p[0];
    } else if constexpr (Bits == 16) {
        return uint32_t(p[0]) | (uint32_t(p[1]) << 8);
    } else if constexpr (Bits == 32 && std::endian::native == std::endian::little) {
        uint32_t value;
        std::memcpy(&value, p, sizeof value);
        return value;
    } else {
        return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
    }
}

template <int Bits>
constexpr uint32_t PixelMask() {
    if constexpr (Bits == 8) return 0xFFu;
    else if constexpr (Bits == 16) return 0xFFFFu;
    else return 0xFFFFFFu;
}

template <int Bits>
inline bool IsSolid(const uint8_t* p, uint32_t key) {
    return (ReadPixel<Bits>(p) & PixelMask<Bits>()) != key;
}

// Whether a row of both windows holds a place where both pixels are solid.
// The row goes in blocks of a fixed length, each lane of the block keeping
// whether its pixels ever made a solid pair; the lanes and the pixels left
// over are summed up at the end of the row. Without a branch inside, a block
// becomes a few vector compares. (The block loop stays rolled: unrolled, as
// -O3 would do, it is no longer vectorised.)
template <int Bits>
[[gnu::always_inline]] inline bool RowHasSolidPair(const uint8_t* rowA, const uint8_t* rowB, int width, uint32_t keyA,
                                                   uint32_t keyB) {
    constexpr int kBytes = Bits / 8;
    constexpr int kBlock = 8;
    uint32_t lanes[kBlock] = {};
    int i = 0;
    for (; i + kBlock <= width; i += kBlock) {
#pragma GCC unroll 1
        for (int k = 0; k < kBlock; ++k) {
            // All ones where the pixel is its store's key.
            const uint32_t keyedA = IsSolid<Bits>(rowA + (i + k) * kBytes, keyA) ? 0u : ~0u;
            const uint32_t keyedB = IsSolid<Bits>(rowB + (i + k) * kBytes, keyB) ? 0u : ~0u;
            lanes[k] |= ~(keyedA | keyedB);
        }
    }
    uint32_t found = 0;
    for (uint32_t lane : lanes) found |= lane;
    for (; i < width; ++i)
        found |= uint32_t(IsSolid<Bits>(rowA + i * kBytes, keyA)) & uint32_t(IsSolid<Bits>(rowB + i * kBytes, keyB));
    return found != 0;
}

// Row by row, left to right; stops at the first row where both windows hold
// a pixel that is not their store's key.
template <int Bits>
[[gnu::always_inline]] inline bool FindSolidPair(const TWindowPixels& a, const TWindowPixels& b, int width,
                                                 int height) {
    const uint32_t keyA = a.Key & PixelMask<Bits>();
    const uint32_t keyB = b.Key & PixelMask<Bits>();
    const uint8_t* rowA = a.Top;
    const uint8_t* rowB = b.Top;
    for (int j = 0; j < height; ++j, rowA += a.Pitch, rowB += b.Pitch)
        if (RowHasSolidPair<Bits>(rowA, rowB, width, keyA, keyB)) return true;
    return false;
}

// Built once per processor (vector_clones.h) with the loops above inlined
// into it, so that the AVX2 clone holds every depth's loops compiled for
// AVX2; the clone is chosen once per test, not once per row. (clang cannot
// clone a template.)
PLUMORA_WIDE_VECTOR_CLONES bool FindSolidPair(int bitCount, const TWindowPixels& a, const TWindowPixels& b, int width,
                                              int height) {
    switch (bitCount) {
        case 8: return FindSolidPair<8>(a, b, width, height);
        case 16: return FindSolidPair<16>(a, b, width, height);
        case 24: return FindSolidPair<24>(a, b, width, height);
        case 32: return FindSolidPair<32>(a, b, width, height);
        default: return false;  // a depth we cannot read holds no solid pixel
    }
}

// The address of window w inside a lock of rectangle locked.
const uint8_t* WindowTop(const TLockedPixels& lock, const TRect& locked, const TRect& w) {
    const int bytes = lock.BitCount / 8;
    return lock.Top + ptrdiff_t(w.Top - locked.Top) * lock.Pitch + ptrdiff_t(w.Left - locked.Left) * bytes;
}

TRect Union(const TRect& a, const TRect& b) {
    return TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                 std::max(a.Bottom, b.Bottom)};
}

}  // namespace

bool PixelOverlap(TImageSprite& a, TImageSprite& b) {
    const TPictureCollectionItem* pictureA = a.Picture;
    const TPictureCollectionItem* pictureB = b.Picture;
    if (!pictureA || !pictureB) return false;  // nothing drawn, nothing solid

    // Where the two patterns are drawn, relative to A's.
    const int32_t patternA = a.CurrentPattern(), patternB = b.CurrentPattern();
    const TRect drawnA = a.PictureRect(), drawnB = b.PictureRect();
    const int64_t dx = int64_t(drawnB.Left) - drawnA.Left;
    const int64_t dy = int64_t(drawnB.Top) - drawnA.Top;

    const TRect inStoreA = pictureA->PatternBounds(patternA);
    const TRect inStoreB = pictureB->PatternBounds(patternB);
    const int32_t wA = inStoreA.Width(), hA = inStoreA.Height();
    const int32_t wB = inStoreB.Width(), hB = inStoreB.Height();
    const TDirectDrawSurface* storeA = pictureA->PatternStore(patternA);
    const TDirectDrawSurface* storeB = pictureB->PatternStore(patternB);

    // Do the drawn patterns overlap at all? (0, 0, wA, hA) against the
    // rectangle at (dx, dy) of size wB x hB, in 64 bits.
    const bool hit = 0 < dx + wB && dx < wA && 0 < dy + hB && dy < hA;
    if (!hit || !storeA || !storeB) return hit;

    // The overlap seen from each pattern; dx and dy lie within the pattern
    // sizes here, so they fit 32 bits.
    const int32_t ox = int32_t(dx), oy = int32_t(dy);
    TRect windowA = BoundsAt(std::max(ox, 0), std::max(oy, 0), wA, hA);
    ClipToRect(windowA, TRect{0, 0, wA, hA});
    TRect windowB = BoundsAt(std::max(-ox, 0), std::max(-oy, 0), wB, hB);
    ClipToRect(windowB, TRect{0, 0, wB, hB});
    const int32_t width = std::min(windowA.Width(), windowB.Width());
    const int32_t height = std::min(windowA.Height(), windowB.Height());
    windowA = BoundsAt(windowA.Left + inStoreA.Left, windowA.Top + inStoreA.Top, width, height);
    windowB = BoundsAt(windowB.Left + inStoreB.Left, windowB.Top + inStoreB.Top, width, height);

    // One opening per store; a shared store is opened once over both windows.
    // Locks close in reverse order: B's store first, then A's.
    const TRect lockedA = storeA == storeB ? Union(windowA, windowB) : windowA;
    TStoreLock lockA;
    if (!lockA.Open(*storeA, lockedA)) return false;
    TStoreLock lockB;
    const TLockedPixels* pixelsB = &lockA.Pixels;
    TRect lockedB = lockedA;
    if (storeB != storeA) {
        if (!lockB.Open(*storeB, windowB)) return false;
        pixelsB = &lockB.Pixels;
        lockedB = windowB;
    }
    if (lockA.Pixels.BitCount != pixelsB->BitCount) return true;

    const TWindowPixels readA{WindowTop(lockA.Pixels, lockedA, windowA), lockA.Pixels.Pitch,
                              lockA.Pixels.TransparentKey};
    const TWindowPixels readB{WindowTop(*pixelsB, lockedB, windowB), pixelsB->Pitch, pixelsB->TransparentKey};
    return FindSolidPair(lockA.Pixels.BitCount, readA, readB, width, height);
}

}  // namespace plumora
