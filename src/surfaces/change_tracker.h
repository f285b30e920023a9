#pragma once

#include <cstdint>
#include <optional>

#include "rect.h"
#include "surface_changes.h"

namespace plumora {

// A picture laid over a whole surface: the source surface as it was then
// (its serial changes with every raw write, and no two surfaces share one)
// and the rectangle taken from it.
struct TBackdrop {
    const void* Source = nullptr;
    uint64_t SourceSerial = 0;
    TRect From;
    friend bool operator==(const TBackdrop&, const TBackdrop&) = default;
};

// What a surface knows of its pixels besides the pixels themselves: what was
// written since the last present (all that a viewer need take up); the
// backdrop laid and what was drawn over it since, so that laying it again
// copies back only that; and, for a surface of two blocks of pixels (see
// TDirectDrawSurface), which block takes the writes and where each lags
// behind the picture. It holds no pixels: the surface asks it what to copy
// and tells it what was written.
class TChangeTracker {
public:
    TChangeTracker();

    bool Tracking() const { return Tracking_; }
    // Off: every backdrop counts as laid in full, every frame as wholly
    // changed, and the second block ends (the surface first takes the
    // written block up to the picture, see EndTwoBlocks).
    void SetTracking(bool on);

    bool TwoBlocks() const { return TwoBlocks_; }
    // The second block starts as a copy of the written one (made by the
    // surface); only while tracking. False when refused.
    bool StartTwoBlocks();
    // Where the written block lags behind the picture must be copied into
    // it first (Lag, then CaughtUp); block 0 then holds the picture.
    void EndTwoBlocks();
    // The block that holds the picture and takes the writes: 0 or 1.
    int WrittenBlock() const { return Written_; }

    // Before any write: after a present, a surface of two blocks turns to
    // the other one, leaving the presented block to the viewer.
    void StartWrite();
    // Where the written block lags behind the picture: the surface copies
    // these rectangles from the other block (unless the write is a backdrop,
    // which covers them), then calls CaughtUp.
    const TSurfaceChanges& Lag() const { return WrittenLag_; }
    void CaughtUp();

    // A write that cannot tell what it covers.
    void WroteAll();
    // Reported drawing over `clipped` (inside the surface, not empty).
    void Drew(const TRect& clipped);
    // What the written block must copy from the source to show `laid`: what
    // was drawn over the same backdrop since it was laid there, or All.
    const TSurfaceChanges& BackdropToCopy(const TBackdrop& laid) const;
    // The backdrop is laid (the copy BackdropToCopy asked for is done).
    void BackdropLaid(const TBackdrop& laid);

    // What changed since the last call (everything at first, and always
    // everything while not tracking), and starts a fresh record. A surface
    // of two blocks then leaves the written block to the viewer.
    TSurfaceChanges TakeChanges();

private:
    // What is known of one block's content.
    struct TBlockRecord {
        TSurfaceChanges DrawnOver;  // since its backdrop was laid
        std::optional<TBackdrop> Backdrop;
    };

    TBlockRecord& Written() { return Blocks_[Written_]; }
    const TBlockRecord& Written() const { return Blocks_[Written_]; }
    TBlockRecord& Other() { return Blocks_[Written_ ^ 1]; }
    // A write changed `r` of the picture (AddAll when r is null).
    void PictureChanged(const TRect* r);
    void PictureChanged(const TSurfaceChanges& changes);

    bool Tracking_ = true;
    // The picture as the surface's accessors show it, whichever block holds it.
    TSurfaceChanges Changed_;    // since the last TakeChanges
    TSurfaceChanges DrawnOver_;  // since the backdrop was laid
    std::optional<TBackdrop> Backdrop_;
    TSurfaceChanges Everything_;  // All, for BackdropToCopy

    TBlockRecord Blocks_[2];  // the second only with two blocks
    int Written_ = 0;
    bool TwoBlocks_ = false;
    bool PresentedUnwritten_ = false;  // the written block was presented; nothing written since
    TSurfaceChanges WrittenLag_;       // where the written block lags behind the picture
    TSurfaceChanges OtherLag_;         // where the other block does
    // The written block's record is the picture's (the same backdrop and
    // drawing over it, as after each laying): a drawing is added to the
    // picture's alone and copied over, not merged into both.
    bool WrittenIsPicture_ = true;
};

}  // namespace plumora
