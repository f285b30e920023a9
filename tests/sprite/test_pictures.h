#pragma once

// Pictures and pixel stores built in memory for the sprite tests and the
// sprite benchmark.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "shell/platform/dib.h"
#include "shell/platform/image_list.h"
#include "shell/platform/surface.h"

namespace plumora::test {

using TColorAt = std::function<TColor(int x, int y)>;

// A complete 24-bit BMP file of width x height whose pixel (x, y), y from
// the top, has colour(x, y).
inline std::vector<uint8_t> MakeBmp24(int width, int height, const TColorAt& colour) {
    const uint32_t stride = (uint32_t(width) * 3 + 3) & ~3u;
    const uint32_t dataSize = stride * uint32_t(height);
    const uint32_t fileSize = 54 + dataSize;
    std::vector<uint8_t> file(fileSize, 0);
    auto put16 = [&](size_t at, uint16_t v) {
        file[at] = uint8_t(v);
        file[at + 1] = uint8_t(v >> 8);
    };
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) file[at + i] = uint8_t(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, fileSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(width));
    put32(22, uint32_t(height));  // positive: rows bottom-up
    put16(26, 1);
    put16(28, 24);
    put32(34, dataSize);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = file.data() + 54 + size_t(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            const TColor c = colour(x, y);
            row[x * 3 + 0] = BlueOf(c);
            row[x * 3 + 1] = GreenOf(c);
            row[x * 3 + 2] = RedOf(c);
        }
    }
    return file;
}

// Gives the item a picture of width x height cut into patterns of
// patternWidth x patternHeight (0: the whole picture), with the given
// transparent colour, and builds its pixel store as a display start does.
inline void LoadPicture(TPictureCollectionItem& item, int width, int height, const TColorAt& colour,
                        int patternWidth = 0, int patternHeight = 0, TColor transparent = clBlack) {
    const std::vector<uint8_t> bmp = MakeBmp24(width, height, colour);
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
