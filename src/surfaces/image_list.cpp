#include "image_list.h"

#include <algorithm>
#include <cstring>

#include "ascii_case.h"
#include "vector_clones.h"

namespace plumora {

int TPictureCollectionItem::ImageWidth() const {
    return PatternWidth > 0 ? PatternWidth : Picture.Width();
}

int TPictureCollectionItem::ImageHeight() const {
    return PatternHeight > 0 ? PatternHeight : Picture.Height();
}

namespace {

// Patterns that fit along one side: (size + skip) div (pattern + skip). A
// negative gap counts as none, so patterns never overlap or divide by zero.
int PatternsAlong(int size, int pattern, int skip) {
    skip = std::max(skip, 0);
    return (size + skip) / (pattern + skip);
}

// One row of a transparent pattern: every pixel but the key replaces the
// destination's. Written as a select in blocks of a fixed length over rows
// that do not overlap, so that the compiler turns each block into a few
// vector compares and blends (at -O2 as well).
PLUMORA_WIDE_VECTOR_CLONES void CopyRowKeyed(const uint32_t* __restrict from, uint32_t* __restrict to,
                                             int count, uint32_t key) {
    constexpr int kBlock = 8;
    int i = 0;
    for (; i + kBlock <= count; i += kBlock)
        for (int k = 0; k < kBlock; ++k) to[i + k] = from[i + k] != key ? from[i + k] : to[i + k];
    for (; i < count; ++i) to[i] = from[i] != key ? from[i] : to[i];
}

// The same for a row that may overlap its source (an item drawn on its own
// store): pixel by pixel, left to right.
void CopyRowKeyedInPlace(const uint32_t* from, uint32_t* to, int count, uint32_t key) {
    for (int i = 0; i < count; ++i)
        if (from[i] != key) to[i] = from[i];
}

}  // namespace

int TPictureCollectionItem::PatternCount() const {
    const int w = ImageWidth(), h = ImageHeight();
    if (w <= 0 || h <= 0) return 0;
    return PatternsAlong(Picture.Width(), w, SkipWidth) * PatternsAlong(Picture.Height(), h, SkipHeight);
}

TRect TPictureCollectionItem::PatternRect(int index) const {
    if (index < 0 || index >= PatternCount()) return TRect{};
    const int w = ImageWidth(), h = ImageHeight();
    const int columns = PatternsAlong(Picture.Width(), w, SkipWidth);
    const int column = index % columns, row = index / columns;
    return Bounds(column * (w + std::max(SkipWidth, 0)), row * (h + std::max(SkipHeight, 0)), w, h);
}

TRect TPictureCollectionItem::PatternBounds(int index) const {
    if (!Store_) return TRect{};
    return PatternRect(index);
}

TDirectDrawSurface* TPictureCollectionItem::PatternStore(int index) const {
    if (!Store_ || index < 0 || index >= PatternCount()) return nullptr;
    return Store_.get();
}

void TPictureCollectionItem::InitializeSurface() {
    auto store = std::make_unique<TDirectDrawSurface>(Picture.Width(), Picture.Height(), 32);
    const int width = Picture.Width();
    if (Picture.BitCount() <= 8) {
        // A paletted picture in one pass: each palette entry's pixel once,
        // then one look-up a pixel.
        const std::vector<TColor>& palette = Picture.Palette();
        std::vector<uint32_t> pixelOf(palette.size());
        for (size_t i = 0; i < palette.size(); ++i) pixelOf[i] = PixelOf(palette[i]);
        for (int y = 0; y < Picture.Height(); ++y) {
            uint32_t* const row = store->DrawRow32(y);
            const uint8_t* const indices = Picture.RowIndices(y);
            for (int x = 0; x < width; ++x) row[x] = pixelOf[indices[x]];
        }
    } else {
        for (int y = 0; y < Picture.Height(); ++y) {
            uint32_t* const row = store->DrawRow32(y);
            Picture.RowColours(y, row);
            for (int x = 0; x < width; ++x) row[x] = PixelOf(row[x]);
        }
    }
    store->MarkAllChanged();  // the rows were written unreported, once for all
    store->TransparentKey = PixelOf(TransparentColor);
    Store_ = std::move(store);
    // Which patterns hold no transparent pixel: drawn, they replace
    // everything they cover, so they can be laid as a backdrop whose
    // unchanged parts need not be copied again.
    const TDirectDrawSurface& pixels = *Store_;
    WithoutKey_.assign(size_t(PatternCount()), true);
    for (int i = 0; i < PatternCount(); ++i) {
        const TRect r = PatternRect(i);
        for (int y = r.Top; y < r.Bottom && WithoutKey_[size_t(i)]; ++y) {
            const uint32_t* row = pixels.Row32(y);
            WithoutKey_[size_t(i)] = std::find(row + r.Left, row + r.Right, pixels.TransparentKey) == row + r.Right;
        }
    }
}

void TPictureCollectionItem::FinalizeSurface() {
    Store_.reset();
    WithoutKey_.clear();
}

void TPictureCollectionItem::DrawImage(TDirectDrawSurface* dest, int x, int y, int index) const {
    if (!Store_ || !dest || dest->BitCount() != 32) return;
    const TDirectDrawSurface& store = *Store_;  // read only: reading keeps its serial
    const TRect src = PatternRect(index);
    if (src.Width() <= 0 || src.Height() <= 0) return;
    // Clip the destination rectangle to the surface, moving the source with
    // it; in 64 bits, so that positions far off the surface cannot overflow.
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = int(std::min<int64_t>(int64_t(x) + src.Width(), dest->Width()));
    const int bottom = int(std::min<int64_t>(int64_t(y) + src.Height(), dest->Height()));
    if (left >= right || top >= bottom) return;
    const bool ownStore = dest == Store_.get();
    const TRect to{left, top, right, bottom};
    if (!ownStore && to == dest->ClientRect() && (!Transparent || (size_t(index) < WithoutKey_.size() && WithoutKey_[size_t(index)]))) {
        dest->DrawBackdrop(store, Bounds(src.Left + (left - x), src.Top + (top - y), right - left, bottom - top));
        return;
    }
    dest->MarkDrawn(to);
    const uint32_t key = store.TransparentKey;
    const int count = right - left;
    for (int row = top; row < bottom; ++row) {
        const uint32_t* from = store.Row32(src.Top + row - y) + src.Left + (left - x);
        uint32_t* toRow = dest->DrawRow32(row) + left;
        if (!Transparent)
            std::memmove(toRow, from, size_t(count) * sizeof(uint32_t));
        else if (ownStore)
            CopyRowKeyedInPlace(from, toRow, count, key);
        else
            CopyRowKeyed(from, toRow, count, key);
    }
}

TDXImageList::~TDXImageList() { SetDXDraw(nullptr); }

void TDXImageList::SetDXDraw(TDXDraw* dxdraw) {
    if (DXDraw_) {
        DXDraw_->UnRegisterNotifyEvent(ListenerId_);
        for (auto& item : Items_) item->FinalizeSurface();
    }
    DXDraw_ = dxdraw;
    ListenerId_ = 0;
    if (!DXDraw_) return;
    ListenerId_ = DXDraw_->RegisterNotifyEvent([this](TDXDraw&, TDXDrawNotifyType kind) {
        switch (kind) {
            case TDXDrawNotifyType::Initialized:
            case TDXDrawNotifyType::SurfaceRestored:
                for (auto& item : Items_) item->InitializeSurface();
                break;
            case TDXDrawNotifyType::Finalized:
                for (auto& item : Items_) item->FinalizeSurface();
                break;
            case TDXDrawNotifyType::Destroying:
                for (auto& item : Items_) item->FinalizeSurface();
                DXDraw_ = nullptr;
                ListenerId_ = 0;
                break;
        }
    });
}

TPictureCollectionItem& TDXImageList::Add() {
    Items_.push_back(std::make_unique<TPictureCollectionItem>());
    return *Items_.back();
}

TPictureCollectionItem& TDXImageList::FindImage(const std::string& name) const {
    for (const auto& item : Items_)
        if (SameTextAscii(item->Name, name)) return *item;
    throw EDXImageListError("Image '" + name + "' not found");
}

TPictureCollectionItem& TDXImageList::ImageAt(int index) const {
    if (index < 0 || index >= Count())
        throw EDXImageListError("List index out of bounds (" + std::to_string(index) + ")");
    return *Items_[size_t(index)];
}

}  // namespace plumora
