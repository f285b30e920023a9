#include "change_tracker.h"

#include <utility>

namespace plumora {

TChangeTracker::TChangeTracker() {
    Changed_.AddAll();
    Everything_.AddAll();
}

void TChangeTracker::SetTracking(bool on) {
    Tracking_ = on;
    Backdrop_.reset();
    DrawnOver_.Clear();
    for (TBlockRecord& block : Blocks_) {
        block.Backdrop.reset();
        block.DrawnOver.Clear();
    }
    WrittenIsPicture_ = true;
    Changed_.AddAll();
}

bool TChangeTracker::StartTwoBlocks() {
    if (TwoBlocks_ || !Tracking_) return false;
    Other() = Written();
    TwoBlocks_ = true;
    PresentedUnwritten_ = false;
    WrittenLag_.Clear();
    OtherLag_.Clear();
    return true;
}

void TChangeTracker::EndTwoBlocks() {
    if (!TwoBlocks_) return;
    if (Written_ != 0) Blocks_[0] = std::move(Blocks_[Written_]);
    Blocks_[1] = TBlockRecord{};
    Written_ = 0;
    TwoBlocks_ = false;
    PresentedUnwritten_ = false;
    WrittenLag_.Clear();
    OtherLag_.Clear();
}

void TChangeTracker::StartWrite() {
    if (!TwoBlocks_ || !PresentedUnwritten_) return;
    Written_ ^= 1;
    WrittenIsPicture_ = false;
    PresentedUnwritten_ = false;
    // Swapped, not moved: both keep their room for the next frames.
    std::swap(WrittenLag_, OtherLag_);
    OtherLag_.Clear();
}

void TChangeTracker::CaughtUp() {
    if (WrittenLag_.Empty()) return;
    // The same pixels: the same backdrop and the same drawing over it.
    Written() = Other();
    WrittenIsPicture_ = false;
    WrittenLag_.Clear();
}

void TChangeTracker::PictureChanged(const TRect* r) {
    if (r) {
        Changed_.Add(*r);
        if (TwoBlocks_) OtherLag_.Add(*r);
    } else {
        Changed_.AddAll();
        if (TwoBlocks_) OtherLag_.AddAll();
    }
}

void TChangeTracker::PictureChanged(const TSurfaceChanges& changes) {
    Changed_.Add(changes);
    if (TwoBlocks_) OtherLag_.Add(changes);
}

void TChangeTracker::WroteAll() {
    PictureChanged(nullptr);
    DrawnOver_.AddAll();
    Written().DrawnOver.AddAll();
}

void TChangeTracker::Drew(const TRect& clipped) {
    PictureChanged(&clipped);
    if (Backdrop_) DrawnOver_.Add(clipped);
    if (!Written().Backdrop) return;
    if (WrittenIsPicture_)
        Written().DrawnOver = DrawnOver_;
    else
        Written().DrawnOver.Add(clipped);
}

const TSurfaceChanges& TChangeTracker::BackdropToCopy(const TBackdrop& laid) const {
    const TBlockRecord& block = Written();
    if (Tracking_ && block.Backdrop && *block.Backdrop == laid && !block.DrawnOver.All()) return block.DrawnOver;
    return Everything_;
}

void TChangeTracker::BackdropLaid(const TBackdrop& laid) {
    // This block: nothing drawn over it; whatever it lagged is covered.
    Written().DrawnOver.Clear();
    Written().Backdrop = Tracking_ ? std::optional<TBackdrop>(laid) : std::nullopt;
    WrittenLag_.Clear();
    // The picture: what changed is what was drawn over the same backdrop,
    // or everything.
    if (Tracking_ && Backdrop_ && *Backdrop_ == laid && !DrawnOver_.All()) {
        PictureChanged(DrawnOver_);
    } else {
        PictureChanged(nullptr);
    }
    DrawnOver_.Clear();
    if (Tracking_) Backdrop_ = laid;
    WrittenIsPicture_ = Backdrop_ == Written().Backdrop;
}

TSurfaceChanges TChangeTracker::TakeChanges() {
    // A copy of exactly its size; the record keeps its room, so that the
    // next frame's changes do not grow it again from nothing.
    TSurfaceChanges taken = Changed_;
    Changed_.Clear();
    // Not tracking, every frame counts as wholly changed.
    if (!Tracking_) {
        taken.AddAll();
        Changed_.AddAll();
    }
    // The presented block is the viewer's until the next frame is presented.
    if (TwoBlocks_) PresentedUnwritten_ = true;
    return taken;
}

}  // namespace plumora
