/*
 * Fills the image list from a fixed table, decoding embedded BMP files. LoadImageCatalogue decodes
 * every picture at once; LoadFirstStageImages leaves those marked Later empty, and each call of
 * LoadLaterImage then decodes one more until it returns false.
 */
#include <string>

#include "catalogue.h"
#include "embedded_files.h"

namespace plumora {

namespace {

struct TImageEntry {
    const char* Name;
    int PatternWidth;
    int PatternHeight;
    bool Transparent;
    TColor TransparentColor;
    // Drawn only at a stage after the first.
    bool Later;
};

// The image list in the order the game indexes it.
constexpr TImageEntry kImages[] = {
    {"back", 0, 0, false, clBlack, false},
    {"ptak", 90, 88, true, clWhite, false},
    {"spider", 40, 41, true, clWhite, false},
    {"lampa", 0, 0, true, clBlack, false},
    {"star", 50, 50, true, clWhite, false},
    {"back2", 0, 0, false, clBlack, true},
    {"ptak2", 90, 88, true, clWhite, false},
    {"back3", 0, 0, false, clBlack, true},
    {"tiger", 117, 56, true, clWhite, false},
    {"worm", 32, 32, true, clWhite, false},
    {"worm2", 32, 32, true, clWhite, false},
    {"spider2", 40, 41, true, clWhite, false},
    {"back4", 0, 0, false, RGBColour(76, 77, 208), true},
};

TDib DecodePicture(const TImageEntry& entry) {
    return TDib::FromBmp(EmbeddedFile(std::string(entry.Name) + ".bmp"));
}

void AddImages(TDXImageList& list, bool laterToo) {
    for (const TImageEntry& entry : kImages) {
        TPictureCollectionItem& item = list.Add();
        item.Name = entry.Name;
        // A skipped picture still has its entry, so indexes hold: in a list that started empty,
        // "back2" is 5 and "ptak2" 6 either way.
        if (laterToo || !entry.Later) item.Picture = DecodePicture(entry);
        item.PatternWidth = entry.PatternWidth;
        item.PatternHeight = entry.PatternHeight;
        item.SkipWidth = 0;
        item.SkipHeight = 0;
        item.Transparent = entry.Transparent;
        item.TransparentColor = entry.TransparentColor;
        item.SystemMemory = false;
    }
}

}  // namespace

void LoadImageCatalogue(TDXImageList& list) { AddImages(list, true); }

void LoadFirstStageImages(TDXImageList& list) { AddImages(list, false); }

// Needs a list whose entries match the table from index 0, because the index simply runs beside
// it.
bool LoadLaterImage(TDXImageList& list) {
    int index = 0;
    for (const TImageEntry& entry : kImages) {
        TPictureCollectionItem& item = list.ImageAt(index++);
        // Width 0 marks a picture still to be decoded, so no separate progress is kept.
        if (!entry.Later || item.Picture.Width() > 0) continue;
        item.Picture = DecodePicture(entry);
        // With the draw object already initialized, the new picture gets its surface here;
        // otherwise only the picture is stored.
        if (list.DXDraw() && list.DXDraw()->Initialized()) item.InitializeSurface();
        return true;
    }
    return false;
}

std::span<const uint8_t> AdvertisementBitmap() { return EmbeddedFile("advert.bmp"); }

}  // namespace plumora
