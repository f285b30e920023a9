#include <string>

#include "assets/catalogue.h"
#include "assets/embedded_files.h"

namespace plumora {

namespace {

struct TImageEntry {
    const char* Name;
    int PatternWidth;
    int PatternHeight;
    bool Transparent;
    TColor TransparentColor;
};

// The image list in the order the game indexes it.
constexpr TImageEntry kImages[] = {
    {"back", 0, 0, false, clBlack},
    {"ptak", 90, 88, true, clWhite},
    {"spider", 40, 41, true, clWhite},
    {"lampa", 0, 0, true, clBlack},
    {"star", 50, 50, true, clWhite},
    {"back2", 0, 0, false, clBlack},
    {"ptak2", 90, 88, true, clWhite},
    {"back3", 0, 0, false, clBlack},
    {"tiger", 117, 56, true, clWhite},
    {"worm", 32, 32, true, clWhite},
    {"worm2", 32, 32, true, clWhite},
    {"spider2", 40, 41, true, clWhite},
    {"back4", 0, 0, false, RGBColour(76, 77, 208)},
};

}  // namespace

void LoadImageCatalogue(TDXImageList& list) {
    for (const TImageEntry& entry : kImages) {
        TPictureCollectionItem& item = list.Add();
        item.Name = entry.Name;
        item.Picture = TDib::FromBmp(EmbeddedFile(std::string(entry.Name) + ".bmp"));
        item.PatternWidth = entry.PatternWidth;
        item.PatternHeight = entry.PatternHeight;
        item.SkipWidth = 0;
        item.SkipHeight = 0;
        item.Transparent = entry.Transparent;
        item.TransparentColor = entry.TransparentColor;
        item.SystemMemory = false;
    }
}

std::span<const uint8_t> AdvertisementBitmap() { return EmbeddedFile("advert.bmp"); }

}  // namespace plumora
