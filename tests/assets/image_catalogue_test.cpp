/*
 * Checks the image list the game draws from against a table of names, sizes, patterns and colour
 * keys, and checks the bitmap files behind it byte by byte. The fixture supplies a fully loaded
 * list, which also serves as the reference for the second half. There a list starts with three
 * backgrounds empty, LoadLaterImage fills them one call at a time, and the pictures must end up
 * equal to the reference whether the display was up or down when they arrived.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "loaded_catalogue.h"
#include "display.h"

namespace plumora {
namespace {

// What one item must look like. A pattern size of 0 x 0 means the picture is not cut up and counts
// as a single pattern of its full size.
struct CatalogueRow {
    const char* Name;
    int Width, Height, Bits;
    int PatternWidth, PatternHeight, Patterns;
    bool Transparent;
    TColor TransparentColor;
};

// The position in this table is the item's index in the list, and the tests below rely on that.
// Patterns is how many whole patterns fit across: 1872 / 117 = 16 for the tiger, and 271 / 90 = 3
// with one column left over for the ptak.
constexpr CatalogueRow kTable[] = {
    {"back", 642, 433, 8, 0, 0, 1, false, clBlack},
    {"ptak", 271, 88, 8, 90, 88, 3, true, clWhite},
    {"spider", 80, 41, 4, 40, 41, 2, true, clWhite},
    {"lampa", 16, 16, 1, 0, 0, 1, true, clBlack},
    {"star", 300, 50, 8, 50, 50, 6, true, clWhite},
    {"back2", 641, 431, 8, 0, 0, 1, false, clBlack},
    {"ptak2", 271, 88, 8, 90, 88, 3, true, clWhite},
    {"back3", 641, 432, 8, 0, 0, 1, false, clBlack},
    {"tiger", 1872, 56, 8, 117, 56, 16, true, clWhite},
    {"worm", 96, 32, 8, 32, 32, 3, true, clWhite},
    {"worm2", 96, 32, 8, 32, 32, 3, true, clWhite},
    {"spider2", 80, 41, 4, 40, 41, 2, true, clWhite},
    {"back4", 640, 433, 8, 0, 0, 1, false, 13651276},
};

using ImageCatalogue = LoadedCatalogue;

TEST_F(ImageCatalogue, HoldsTheThirteenItemsOfTheTableInOrder) {
    // Stops the test on a wrong count, because ImageAt throws for an index outside the list.
    ASSERT_EQ(Images().Count(), 13);
    for (int i = 0; i < 13; ++i) {
        const CatalogueRow& row = kTable[i];
        SCOPED_TRACE(std::string("index ") + std::to_string(i) + " " + row.Name);
        const TPictureCollectionItem& item = Images().ImageAt(i);
        EXPECT_EQ(item.Name, row.Name);
        EXPECT_EQ(item.Picture.Width(), row.Width);
        EXPECT_EQ(item.Picture.Height(), row.Height);
        EXPECT_EQ(item.Picture.BitCount(), row.Bits);
        EXPECT_EQ(item.PatternWidth, row.PatternWidth);
        EXPECT_EQ(item.PatternHeight, row.PatternHeight);
        EXPECT_EQ(item.PatternCount(), row.Patterns);
        EXPECT_EQ(item.SkipWidth, 0);
        EXPECT_EQ(item.SkipHeight, 0);
        EXPECT_EQ(item.Transparent, row.Transparent);
        EXPECT_EQ(item.TransparentColor, row.TransparentColor);
        EXPECT_FALSE(item.SystemMemory);
    }
}

TEST_F(ImageCatalogue, Back4KeyIsRed76Green77Blue208) {
    // A colour keeps red in its lowest byte: 76 + 77 * 256 + 208 * 65536 = 13651276, the number in
    // the table.
    EXPECT_EQ(Item("back4").TransparentColor, RGBColour(76, 77, 208));
}

TEST_F(ImageCatalogue, PicturesAreUncompressedBottomUpBitmapsWithFullColourTables) {
    for (const CatalogueRow& row : kTable) {
        SCOPED_TRACE(row.Name);
        const std::vector<uint8_t>& file = Item(row.Name).Picture.FileBytes();
        // The file header takes 14 bytes and the info header 40. Without them the reads below
        // would run past the end.
        ASSERT_GE(file.size(), 54u);
        // Puts the number together from single bytes, so the result depends neither on the
        // machine's byte order nor on alignment. Each byte is widened before the shift, which
        // keeps the top one from overflowing a signed int.
        auto le32 = [&](size_t at) {
            return uint32_t(file[at]) | uint32_t(file[at + 1]) << 8 | uint32_t(file[at + 2]) << 16 |
                   uint32_t(file[at + 3]) << 24;
        };
        EXPECT_EQ(le32(2), file.size());                 // file size field
        EXPECT_EQ(le32(14), 40u);                        // BITMAPINFOHEADER
        EXPECT_GT(int32_t(le32(22)), 0);                 // positive height: rows bottom-up
        EXPECT_EQ(le32(30), 0u);                         // BI_RGB, no compression
        EXPECT_EQ(Item(row.Name).Picture.Palette().size(), size_t(1) << row.Bits);
        // Rows are padded to a multiple of four bytes: 642 pixels of 8 bits take 644 bytes, and 16
        // pixels of 1 bit take 4.
        const size_t stride = ((size_t(row.Width) * row.Bits + 31) / 32) * 4;
        // The field at 10 is where the pixels start, so the rows must end exactly where the file
        // does.
        EXPECT_EQ(le32(10) + stride * size_t(row.Height), file.size());
    }
}

TEST_F(ImageCatalogue, FindsEveryNameWithoutRegardToCaseAtItsIndex) {
    for (int i = 0; i < 13; ++i) {
        std::string upper = kTable[i].Name;
        // The cast matters because toupper is undefined for a negative char.
        for (char& ch : upper) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        SCOPED_TRACE(upper);
        // Compares addresses: the lookup must return the very item in the list, not an equal copy.
        EXPECT_EQ(&Images().FindImage(kTable[i].Name), &Images().ImageAt(i));
        EXPECT_EQ(&Images().FindImage(upper), &Images().ImageAt(i));
    }
    EXPECT_EQ(&Images().ImageAt(9), &Images().FindImage("worm"));
    EXPECT_EQ(&Images().ImageAt(9), &Images().FindImage("WORM"));
    EXPECT_EQ(&Images().FindImage("Worm"), &Images().FindImage("wOrM"));
}

TEST_F(ImageCatalogue, UnknownNamesAndIndexesAreErrors) {
    struct Case {
        const char* Name;
        const char* Message;
    };
    // The last case shows that a trailing space is not trimmed before the lookup.
    for (const Case& c : {Case{"ptak3", "Image 'ptak3' not found"}, Case{"", "Image '' not found"},
                          Case{"worm ", "Image 'worm ' not found"}}) {
        SCOPED_TRACE(c.Name);
        try {
            Images().FindImage(c.Name);
            // Reached only if the lookup returns normally, which would otherwise pass unnoticed,
            // as the message is checked in the handler alone.
            ADD_FAILURE() << "no error";
        } catch (const EDXImageListError& e) {
            EXPECT_STREQ(e.what(), c.Message);
        }
    }
    EXPECT_THROW(Images().ImageAt(13), EDXImageListError);
    EXPECT_THROW(Images().ImageAt(-1), EDXImageListError);
}

TEST_F(ImageCatalogue, PatternsAreCutInARowFromTheLeft) {
    struct Case {
        const char* Name;
        int Width, Height, Count;
    };
    for (const Case& c : {Case{"ptak", 90, 88, 3}, Case{"ptak2", 90, 88, 3}, Case{"spider", 40, 41, 2},
                          Case{"spider2", 40, 41, 2}, Case{"star", 50, 50, 6}, Case{"tiger", 117, 56, 16},
                          Case{"worm", 32, 32, 3}, Case{"worm2", 32, 32, 3}, Case{"lampa", 16, 16, 1},
                          Case{"back", 642, 433, 1}, Case{"back4", 640, 433, 1}}) {
        SCOPED_TRACE(c.Name);
        const TPictureCollectionItem& item = Item(c.Name);
        EXPECT_EQ(item.ImageWidth(), c.Width);
        EXPECT_EQ(item.ImageHeight(), c.Height);
        // The tiger's last pattern, number 15, starts at 15 * 117 = 1755 and ends at the picture's
        // width of 1872.
        for (int i = 0; i < c.Count; ++i) EXPECT_EQ(item.PatternRect(i), Bounds(i * c.Width, 0, c.Width, c.Height));
        // The index just past the last pattern gives an empty rectangle rather than an error.
        EXPECT_EQ(item.PatternRect(c.Count), TRect{});
    }
}

TEST_F(ImageCatalogue, TheBirdsLastColumnBelongsToNoPatternAndIsEmpty) {
    for (const char* name : {"ptak", "ptak2"}) {
        SCOPED_TRACE(name);
        const TPictureCollectionItem& item = Item(name);
        // Three patterns of 90 end at 270, and Right is exclusive, so column 270, the last of 271,
        // belongs to none of them.
        for (int i = 0; i < item.PatternCount(); ++i) EXPECT_LE(item.PatternRect(i).Right, 270);
        for (int y = 0; y < 88; ++y) EXPECT_EQ(item.Picture.ColourAt(270, y), clWhite) << "row " << y;
    }
}

TEST_F(ImageCatalogue, AdvertisementIsA300By197EightBitPicture) {
    const TDib advert = TDib::FromBmp(AdvertisementBitmap());
    EXPECT_EQ(advert.Width(), 300);
    EXPECT_EQ(advert.Height(), 197);
    EXPECT_EQ(advert.BitCount(), 8);
}

// A list as a page starts it: the later stages' backgrounds come after the
// first frame, one at a time, and end up as the whole catalogue has them.
class FirstStageImages : public LoadedCatalogue {
protected:
    static bool IsLater(const std::string& name) { return name == "back2" || name == "back3" || name == "back4"; }
    // The item holds the whole catalogue's picture, settings and pixels.
    static void ExpectAsCatalogue(const TPictureCollectionItem& item) {
        const TPictureCollectionItem& full = Item(item.Name.c_str());
        EXPECT_EQ(item.Picture.FileBytes(), full.Picture.FileBytes());
        EXPECT_EQ(item.ImageWidth(), full.ImageWidth());
        EXPECT_EQ(item.ImageHeight(), full.ImageHeight());
        EXPECT_EQ(item.PatternCount(), full.PatternCount());
        EXPECT_EQ(item.Transparent, full.Transparent);
        EXPECT_EQ(item.TransparentColor, full.TransparentColor);
    }
    // Both items' stores, pixel for pixel.
    static bool SamePixels(const TPictureCollectionItem& a, const TPictureCollectionItem& b) {
        const TDirectDrawSurface* x = a.PatternStore(0);
        const TDirectDrawSurface* y = b.PatternStore(0);
        // An item without a store compares as different, which the tests use to show that a
        // picture has not arrived. Equal height and pitch also guarantee that memcmp reads the
        // same length from both.
        if (!x || !y || x->Width() != y->Width() || x->Height() != y->Height() || x->Pitch() != y->Pitch()) return false;
        return x->TransparentKey == y->TransparentKey &&
               std::memcmp(x->Bits(), y->Bits(), size_t(x->Pitch()) * size_t(x->Height())) == 0;
    }
};

TEST_F(FirstStageImages, LeaveOnlyTheLaterStagesBackgroundsEmpty) {
    TDXImageList list;
    LoadFirstStageImages(list);
    ASSERT_EQ(list.Count(), 13);
    for (int i = 0; i < 13; ++i) {
        const TPictureCollectionItem& item = list.ImageAt(i);
        SCOPED_TRACE(item.Name);
        EXPECT_EQ(item.Name, kTable[i].Name);
        // An empty item already holds its place and name, so indexes and lookups do not change
        // when its picture comes.
        EXPECT_EQ(&list.FindImage(kTable[i].Name), &item);
        if (IsLater(item.Name)) {
            EXPECT_EQ(item.Picture.Width(), 0);
            EXPECT_EQ(item.PatternCount(), 0);
            // The colour key is set from the start, before there is a picture to apply it to.
            EXPECT_EQ(item.TransparentColor, Item(item.Name.c_str()).TransparentColor);
        } else {
            ExpectAsCatalogue(item);
        }
    }
}

TEST_F(FirstStageImages, TheLaterOnesComeOneAtATimeInCatalogueOrder) {
    TDXImageList list;
    LoadFirstStageImages(list);
    const char* const order[] = {"back2", "back3", "back4"};
    for (int loaded = 0; loaded < 3; ++loaded) {
        SCOPED_TRACE(order[loaded]);
        ASSERT_TRUE(LoadLaterImage(list));
        // After each call exactly the pictures up to that point are there: the first brings back2
        // alone, the third completes the set.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(list.FindImage(order[i]).Picture.Width() > 0, i <= loaded) << order[i];
    }
    // False means that nothing is left to load, and asking again must not change that.
    EXPECT_FALSE(LoadLaterImage(list));
    EXPECT_FALSE(LoadLaterImage(list)) << "asked again";
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(list.ImageAt(i).Name);
        ExpectAsCatalogue(list.ImageAt(i));
    }
    // A whole catalogue has none left to load.
    TDXImageList whole;
    LoadImageCatalogue(whole);
    EXPECT_FALSE(LoadLaterImage(whole));
}

TEST_F(FirstStageImages, ALaterPictureGetsItsSurfaceWhenTheDisplayIsUp) {
    TDXDraw draw;
    TDXImageList full;
    LoadImageCatalogue(full);
    // Attached before the display starts, so the reference gets its surfaces by the ordinary way,
    // when the display comes up.
    full.SetDXDraw(&draw);

    // Loaded while the display is up: its surface at once.
    TDXImageList list;
    LoadFirstStageImages(list);
    list.SetDXDraw(&draw);
    draw.StartDisplay();
    EXPECT_FALSE(SamePixels(list.FindImage("back2"), full.FindImage("back2"))) << "not loaded yet";
    ASSERT_TRUE(LoadLaterImage(list));
    EXPECT_TRUE(SamePixels(list.FindImage("back2"), full.FindImage("back2")));

    // Loaded while it is down: none until it comes up again.
    draw.StopDisplay();
    // The second call brings back3. Its picture is loaded, but with the display down there is
    // nothing to make a surface on.
    ASSERT_TRUE(LoadLaterImage(list));
    EXPECT_FALSE(list.FindImage("back3").HasSurface());
    draw.StartDisplay();
    // Both must be right after the restart: back2, which had its surface before the stop, and
    // back3, which gets its first one now.
    for (const char* name : {"back2", "back3"}) EXPECT_TRUE(SamePixels(list.FindImage(name), full.FindImage(name))) << name;
    // The first stage's pictures are as the whole catalogue's from the start.
    for (int i = 0; i < 13; ++i) {
        // Skips back4 as well, which is still empty because only two later pictures were loaded.
        if (IsLater(list.ImageAt(i).Name)) continue;
        EXPECT_TRUE(SamePixels(list.ImageAt(i), full.ImageAt(i))) << i;
    }
    // Both lists let go of the display while it still exists.
    list.SetDXDraw(nullptr);
    full.SetDXDraw(nullptr);
}

}  // namespace
}  // namespace plumora
