#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "dib.h"
#include "display.h"
#include "surface.h"

namespace plumora {

class EDXImageListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One picture of the image list, cut into patterns.
class TPictureCollectionItem {
public:
    TPictureCollectionItem() = default;
    // Virtual so that a test can stand in pattern stores of other depths.
    virtual ~TPictureCollectionItem() = default;
    TPictureCollectionItem(TPictureCollectionItem&&) = default;
    TPictureCollectionItem& operator=(TPictureCollectionItem&&) = default;

    std::string Name;
    TDib Picture;
    int PatternWidth = 0;
    int PatternHeight = 0;
    int SkipWidth = 0;
    int SkipHeight = 0;
    bool Transparent = true;
    TColor TransparentColor = clBlack;
    bool SystemMemory = false;

    // Size of one pattern: the pattern size, or the picture's where it is 0.
    int ImageWidth() const;
    int ImageHeight() const;
    int PatternCount() const;
    // Where pattern i lies in the picture; empty for an index out of range.
    TRect PatternRect(int index) const;

    // Copies pattern `index` to dest with its top-left corner at (x, y),
    // clipped, leaving out TransparentColor where Transparent is on. Does
    // nothing while the surfaces are not built (display down), for a null
    // destination or for an index out of range.
    void DrawImage(TDirectDrawSurface* dest, int x, int y, int index) const;

    // The pixel stores: the pattern's rectangle inside its store, and the
    // store; (0,0,0,0) and null for an index out of range or while the
    // surfaces are not built.
    virtual TRect PatternBounds(int index) const;
    virtual TDirectDrawSurface* PatternStore(int index) const;

    // Builds the item's display surface from the picture (display start)
    // and frees it (display stop).
    void InitializeSurface();
    void FinalizeSurface();
    bool HasSurface() const { return Store_ != nullptr; }

private:
    std::unique_ptr<TDirectDrawSurface> Store_;
    // Per pattern: no pixel of it is the transparent key.
    std::vector<bool> WithoutKey_;
};

// The image list: items in catalogue order, found by name or index. Follows
// its display: builds the items' surfaces when it comes up, frees them when it
// goes down.
class TDXImageList {
public:
    TDXImageList() = default;
    ~TDXImageList();
    TDXImageList(const TDXImageList&) = delete;
    TDXImageList& operator=(const TDXImageList&) = delete;

    void SetDXDraw(TDXDraw* dxdraw);
    TDXDraw* DXDraw() const { return DXDraw_; }

    TPictureCollectionItem& Add();
    int Count() const { return int(Items_.size()); }

    // Case-insensitive lookup; throws EDXImageListError "Image '%s' not found".
    TPictureCollectionItem& FindImage(const std::string& name) const;
    // Throws EDXImageListError for an index out of range.
    TPictureCollectionItem& ImageAt(int index) const;

private:
    std::vector<std::unique_ptr<TPictureCollectionItem>> Items_;
    TDXDraw* DXDraw_ = nullptr;
    TDXDraw::TListenerId ListenerId_ = 0;
};

}  // namespace plumora
