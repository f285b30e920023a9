#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "change_tracker.h"
#include "rect.h"
#include "shared_memory.h"
#include "surface_changes.h"

namespace plumora {

// What LockPixels hands out: the address of the locked rectangle's top-left
// pixel, the distance between rows, the depth and the surface's colour key.
struct TLockedPixels {
    const uint8_t* Top = nullptr;
    int Pitch = 0;
    int BitCount = 0;
    uint32_t TransparentKey = 0;
};

// Where a surface's current pixels lie in memory that another process can
// map (see SharedPixels): the memory, and the offset of the first pixel.
struct TSharedPixels {
    const TSharedMemory* Memory = nullptr;
    size_t Offset = 0;
};

// A block of pixels in memory: the display's back surface and the image
// items' pattern stores. Rows run top to bottom; each pixel is a
// little-endian value of BitCount bits (the back surface and the stores built
// from pictures are 32 bits, 0x00RRGGBB, which is what QImage::Format_RGB32
// reads). Other depths exist for the pixel test.
//
// The surface keeps track of what was written since it was last presented,
// so that only that much need reach the screen (see TChangeTracker). Drawing
// that knows what it covers reports it (MarkDrawn, then DrawRow32); any other
// write through the non-const accessors counts as a change of the whole
// surface. A picture laid over the whole surface with DrawBackdrop is
// remembered: laid again while only reported drawing came in between, just
// the rectangles drawn over are copied back, which leaves exactly the same
// pixels as a full copy.
//
// A flipping surface (the display's back surface) has two blocks of pixels:
// once a frame is presented its block is left to the viewer untouched, and
// the next write goes to the other block, which is first brought up to the
// presented picture (by the rectangles that differ) or, when that write is
// the backdrop, simply laid anew by its own rectangles. So the viewer shows
// the presented pixels where they lie, also while the next frame is drawn
// (a message box opened in the middle of a frame leaves the last one on the
// screen). Both blocks lie in shared memory, from which a display server
// reads them without a copy. Read through the accessors it is always one
// surface holding the latest picture.
class TDirectDrawSurface {
public:
    TDirectDrawSurface(int width, int height, int bitCount = 32);

    TDirectDrawSurface(const TDirectDrawSurface&) = delete;
    TDirectDrawSurface& operator=(const TDirectDrawSurface&) = delete;

    int Width() const { return Width_; }
    int Height() const { return Height_; }
    int BitCount() const { return BitCount_; }
    int Pitch() const { return Pitch_; }
    TRect ClientRect() const { return TRect{0, 0, Width_, Height_}; }

    // Raw write access: the whole surface counts as changed.
    uint8_t* Bits() {
        Touched();
        return Pixels();
    }
    const uint8_t* Bits() const { return Pixels(); }
    uint8_t* Row(int y) {
        Touched();
        return Pixels() + static_cast<size_t>(y) * Pitch_;
    }
    const uint8_t* Row(int y) const { return Pixels() + static_cast<size_t>(y) * Pitch_; }

    // 32-bit surfaces only.
    uint32_t* Row32(int y) { return reinterpret_cast<uint32_t*>(Row(y)); }
    const uint32_t* Row32(int y) const { return reinterpret_cast<const uint32_t*>(Row(y)); }
    uint32_t Pixel32(int x, int y) const { return Row32(y)[x]; }
    void Fill(uint32_t pixel);

    // The surface's transparent key: the value of a pixel that counts as empty.
    uint32_t TransparentKey = 0;

    // Opens the rectangle r (which must lie inside the surface) for reading.
    // Fails when the surface is open already or r is not inside it.
    bool LockPixels(const TRect& r, TLockedPixels& out) const;
    void UnlockPixels() const;
    bool IsLocked() const { return Locked_; }

    // Reported drawing: r (clipped here) is about to be written through
    // DrawRow32.
    void MarkDrawn(const TRect& r);
    // Drawing that cannot tell what it covers.
    void MarkAllChanged() { Touched(); }
    uint32_t* DrawRow32(int y) { return reinterpret_cast<uint32_t*>(Pixels() + static_cast<size_t>(y) * Pitch_); }
    // Copies the rectangle `from` of `source` (a 32-bit surface; from has
    // this surface's size and lies inside source) over the whole surface.
    // The caller guarantees that every pixel of it is drawn as it is (no
    // transparent key), so the result does not depend on what was here.
    void DrawBackdrop(const TDirectDrawSurface& source, const TRect& from);
    // What changed since the last call (everything at first, and always
    // everything while tracking is off), and starts a fresh record.
    TSurfaceChanges TakeChanges() { return Tracker_.TakeChanges(); }
    // Off: every backdrop is copied in full and every frame counts as wholly
    // changed, the plain path that the tracked one must match pixel for pixel.
    void SetTrackChanges(bool on);
    bool TrackChanges() const { return Tracker_.Tracking(); }
    // Two blocks of pixels, see above; only while changes are tracked.
    void SetFlipping(bool on);
    bool Flipping() const { return Tracker_.TwoBlocks(); }
    // Where the current pixels (after a present: the presented ones) lie in
    // shared memory; no memory while the surface does not flip. Rows are
    // Pitch bytes apart.
    TSharedPixels SharedPixels() const;

private:
    uint8_t* Pixels() { return Blocks_[Tracker_.WrittenBlock()]; }
    const uint8_t* Pixels() const { return Blocks_[Tracker_.WrittenBlock()]; }

    void Touched();
    // Before a write that keeps what is there: a flipping surface turns to
    // its other block after a present and brings it up to the picture.
    void BeginWrite();
    void CopyFrom(const TDirectDrawSurface& source, int sourceLeft, int sourceTop, const TRect& to);
    void CopyFromOther(const TRect& r);

    int Width_;
    int Height_;
    int BitCount_;
    int Pitch_;
    size_t BlockBytes_;
    // The pixels: one block in plain memory, or two in shared memory while
    // flipping (the second starting BlockStride_ bytes after the first).
    std::vector<uint8_t> Plain_;
    std::unique_ptr<TSharedMemory> Shared_;
    size_t BlockStride_ = 0;
    uint8_t* Blocks_[2] = {nullptr, nullptr};
    mutable bool Locked_ = false;

    uint64_t Serial_;
    TChangeTracker Tracker_;
};

// Converts a colour to a 0x00RRGGBB pixel of a 32-bit surface.
constexpr uint32_t PixelOf(TColor c) {
    return (uint32_t(RedOf(c)) << 16) | (uint32_t(GreenOf(c)) << 8) | uint32_t(BlueOf(c));
}

}  // namespace plumora
