#pragma once

// Pictures and pixel stores built in memory for the sprite tests.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "file_builders.h"
#include "dib.h"
#include "image_list.h"
#include "surface.h"

namespace plumora::test {

using TColourAt = std::function<TColor(int x, int y)>;

// Gives the item a picture of width x height cut into patterns of
// patternWidth x patternHeight (0: the whole picture), with the given
// transparent colour, and builds its pixel store as a display start does.
inline void LoadPicture(TPictureCollectionItem& item, int width, int height, const TColourAt& colour,
                        int patternWidth = 0, int patternHeight = 0, TColor transparent = clBlack) {
    std::vector<uint32_t> pixels;
    pixels.reserve(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back(colour(x, y));
    const std::vector<uint8_t> bmp = MakeBmp(width, height, 24, {}, pixels);
    item.Picture = TDib::FromBmp(bmp);
    item.PatternWidth = patternWidth;
    item.PatternHeight = patternHeight;
    item.Transparent = true;
    item.TransparentColor = transparent;
    item.InitializeSurface();
}

// Writes a little-endian pixel value of the store's depth.
inline void PutPixel(TDirectDrawSurface& store, int x, int y, uint32_t value) {
    const int bytes = store.BitCount() / 8;
    uint8_t* p = store.Row(y) + x * bytes;
    for (int b = 0; b < bytes; ++b) p[b] = uint8_t(value >> (8 * b));
}

// An image item whose patterns lie in a store of any depth, at rectangles
// the test chooses; several items may share one store. Drawing is left to
// the real item (which has no store of its own here and draws nothing).
class TStandInPicture : public TPictureCollectionItem {
public:
    TStandInPicture(std::shared_ptr<TDirectDrawSurface> store, int patternWidth, int patternHeight)
        : Store_(std::move(store)) {
        PatternWidth = patternWidth;
        PatternHeight = patternHeight;
    }

    // Adds a pattern with its top-left corner at (left, top) of the store.
    void AddPattern(int left, int top) { Patterns_.push_back(Bounds(left, top, PatternWidth, PatternHeight)); }

    TRect PatternBounds(int index) const override {
        return InRange(index) ? Patterns_[size_t(index)] : TRect{};
    }
    TDirectDrawSurface* PatternStore(int index) const override { return InRange(index) ? Store_.get() : nullptr; }

    TDirectDrawSurface& Store() const { return *Store_; }

private:
    bool InRange(int index) const { return index >= 0 && index < int(Patterns_.size()); }

    std::shared_ptr<TDirectDrawSurface> Store_;
    std::vector<TRect> Patterns_;
};

}  // namespace plumora::test
