/*
 * Checks how pictures are cut into patterns, drawn with a colour key and looked up in a list. The
 * bitmaps are built in memory and parsed into a TDib, many of them coloured by coordinates so that
 * a wrong source pixel shows by its value. Items are filled in first and given surfaces
 * afterwards, either by InitializeSurface or by a list attached to a running display, and drawing
 * and the pattern stores depend on those surfaces. The list tests use small plain pictures, since
 * only names, order and the presence of surfaces matter there.
 */
#include "image_list.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>

#include "file_builders.h"
#include "scoped_locale.h"

namespace plumora {
namespace {

using test::MakeBmp;

// A 24-bit picture in which every pixel has its own colour, except those
// listed as keyed, which get `key`.
TDib NumberedPicture(int width, int height, TColor key = clWhite, std::vector<std::pair<int, int>> keyed = {}) {
    // Row by row, so pixel (x, y) is element y * width + x. The casts keep the colours distinct
    // only up to 256 pixels each way. The constant 1 in the third channel keeps pixel (0, 0) apart
    // from black and all unkeyed pixels apart from the white key.
    std::vector<uint32_t> colours;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) colours.push_back(RGBColour(uint8_t(x), uint8_t(y), 1));
    for (auto [x, y] : keyed) colours[size_t(y) * width + x] = key;
    return TDib::FromBmp(MakeBmp(width, height, 24, {}, colours));
}

// One palette entry and all indexes 0: for tests that look at sizes, not at colours.
TDib PlainPicture(int width, int height) {
    return TDib::FromBmp(MakeBmp(width, height, 8, {clBlack}, std::vector<uint32_t>(size_t(width) * height, 0)));
}

TEST(PatternTest, PicturesAreCutIntoWholePatternsInRows) {
    struct Case {
        const char* name;
        int width, height, patternWidth, patternHeight, skipWidth, skipHeight;
        int count;
        // An index without a pattern expects an empty rectangle. 271 / 90 gives 3 whole patterns
        // with one column left over. With a gap the last pattern needs none after it: in 10
        // columns, patterns of 4 with a gap of 2 start at 0 and 6, so there are 2. In the 100 x 70
        // picture 3 fit across, so pattern 3 starts the second row.
        std::vector<std::pair<int, TRect>> rects;  // pattern index -> rectangle
    } cases[] = {
        {"bird strip with an unused right column", 271, 88, 90, 88, 0, 0, 3,
         {{0, {0, 0, 90, 88}}, {2, {180, 0, 270, 88}}, {3, {}}, {-1, {}}}},
        {"tiger strip", 1872, 56, 117, 56, 0, 0, 16, {{15, {1755, 0, 1872, 56}}, {16, {}}}},
        {"whole picture when the pattern size is 0", 642, 433, 0, 0, 0, 0, 1,
         {{0, {0, 0, 642, 433}}, {1, {}}}},
        {"pattern as large as the picture", 16, 16, 16, 16, 0, 0, 1, {{0, {0, 0, 16, 16}}}},
        {"rows and columns, numbered row by row", 100, 70, 30, 30, 0, 0, 6,
         {{2, {60, 0, 90, 30}}, {3, {0, 30, 30, 60}}, {5, {60, 30, 90, 60}}, {6, {}}}},
        {"gaps between patterns", 10, 10, 4, 10, 2, 0, 2, {{1, {6, 0, 10, 10}}}},
        {"pattern larger than the picture", 20, 20, 30, 20, 0, 0, 0, {{0, {}}}},
        {"negative gap counts as none", 12, 4, 4, 4, -4, 0, 3, {{2, {8, 0, 12, 4}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPictureCollectionItem item;
        item.Picture = PlainPicture(c.width, c.height);
        item.PatternWidth = c.patternWidth;
        item.PatternHeight = c.patternHeight;
        item.SkipWidth = c.skipWidth;
        item.SkipHeight = c.skipHeight;
        EXPECT_EQ(item.PatternCount(), c.count);
        // A pattern size of 0 stands for the picture's own size, as in the 642 x 433 case.
        EXPECT_EQ(item.ImageWidth(), c.patternWidth ? c.patternWidth : c.width);
        EXPECT_EQ(item.ImageHeight(), c.patternHeight ? c.patternHeight : c.height);
        for (auto [index, rect] : c.rects) EXPECT_EQ(item.PatternRect(index), rect) << "pattern " << index;
    }
}

// Draws onto a black 8 x 6 surface; the item's pixels are (x, y, 1) coloured.
class DrawImageTest : public ::testing::Test {
protected:
    DrawImageTest() : Dest(8, 6, 32) {
        // The keyed pixel (4, 1) lies in the second pattern, at (1, 1) within it; patterns 0 and 2
        // have no keyed pixel.
        Item.Picture = NumberedPicture(9, 3, clWhite, {{4, 1}});  // three 3 x 3 patterns
        Item.PatternWidth = 3;
        Item.PatternHeight = 3;
        Item.Transparent = true;
        Item.TransparentColor = clWhite;
        Item.InitializeSurface();
        Dest.Fill(PixelOf(clBlack));
    }

    // What a pixel of the destination should hold after drawing `pattern`
    // at (x, y): the pattern's pixel where it lands and is not keyed out.
    uint32_t Expected(int px, int py, int x, int y, int pattern, bool keyed) const {
        // Widened before subtracting: with x at INT_MIN, 0 - x does not fit an int.
        const int64_t sx = int64_t(px) - x, sy = int64_t(py) - y;
        if (sx < 0 || sy < 0 || sx >= 3 || sy >= 3) return PixelOf(clBlack);
        // The patterns lie side by side in one row. Pattern 1 drawn at (2, 1) puts picture pixel
        // (4, 1) on destination pixel (3, 2): sx = 1, sy = 1, pictureX = 3 + 1.
        const int pictureX = pattern * 3 + int(sx);
        if (keyed && pictureX == 4 && sy == 1) return PixelOf(clBlack);
        if (pictureX == 4 && sy == 1) return PixelOf(clWhite);
        return PixelOf(RGBColour(uint8_t(pictureX), uint8_t(sy), 1));
    }

    // Looks at the whole destination, so a pixel written outside the pattern fails as well as a
    // wrong one inside it. A failed ASSERT leaves only this helper; the calling test goes on.
    void ExpectDrawn(int x, int y, int pattern, bool keyed) const {
        for (int py = 0; py < Dest.Height(); ++py)
            for (int px = 0; px < Dest.Width(); ++px)
                ASSERT_EQ(Dest.Pixel32(px, py), Expected(px, py, x, y, pattern, keyed)) << "at " << px << "," << py;
    }

    TPictureCollectionItem Item;
    TDirectDrawSurface Dest;
};

TEST_F(DrawImageTest, CopiesThePatternClippedToTheDestination) {
    // Over the corner at (-1, -2), only the last row of pattern 1 and its columns 1 and 2 land, on
    // (0, 0) and (1, 0). The INT_MAX and INT_MIN places catch clipping that adds or subtracts in
    // plain int.
    struct Case {
        const char* name;
        int x, y, pattern;
    } cases[] = {
        {"inside", 2, 1, 0},
        {"second pattern", 2, 1, 1},
        {"third pattern", 0, 0, 2},
        {"over the left edge", -2, 2, 0},
        {"over the top edge", 3, -1, 0},
        {"over the right edge", 6, 0, 1},
        {"over the bottom edge", 1, 5, 2},
        {"over a corner", -1, -2, 1},
        {"wholly left of it", -3, 0, 0},
        {"wholly below it", 0, 6, 0},
        {"far beyond the right", INT_MAX, 0, 0},
        {"far beyond the left", INT_MIN, INT_MIN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Expected takes everything outside the pattern to be black, so nothing may be left from
        // the case before.
        Dest.Fill(PixelOf(clBlack));
        Item.DrawImage(&Dest, c.x, c.y, c.pattern);
        ExpectDrawn(c.x, c.y, c.pattern, true);
    }
}

TEST_F(DrawImageTest, ColourKeyIsLeftOutOnlyWhereTransparent) {
    Item.DrawImage(&Dest, 0, 0, 1);
    EXPECT_EQ(Dest.Pixel32(1, 1), PixelOf(clBlack)) << "keyed pixel leaves the destination alone";
    ExpectDrawn(0, 0, 1, true);

    Dest.Fill(PixelOf(clBlack));
    // The surfaces are not built again after this, so DrawImage has to go by the flag as it is at
    // the time of the call.
    Item.Transparent = false;
    Item.DrawImage(&Dest, 0, 0, 1);
    EXPECT_EQ(Dest.Pixel32(1, 1), PixelOf(clWhite));
    ExpectDrawn(0, 0, 1, false);
}

TEST_F(DrawImageTest, DrawsNothingForAPatternOutOfRangeOrWithoutSurfaces) {
    // There are patterns 0 to 2, so 3 is the first index past the end. One look at the destination
    // after all the calls is enough, because none of them may leave a mark.
    Item.DrawImage(&Dest, 0, 0, 3);
    Item.DrawImage(&Dest, 0, 0, -1);
    Item.DrawImage(nullptr, 0, 0, 0);
    Item.FinalizeSurface();  // as when the display goes down
    Item.DrawImage(&Dest, 0, 0, 0);
    for (int y = 0; y < Dest.Height(); ++y)
        for (int x = 0; x < Dest.Width(); ++x) ASSERT_EQ(Dest.Pixel32(x, y), PixelOf(clBlack));
    // Index 0 is valid here; the bounds are empty because the surfaces are gone.
    EXPECT_EQ(Item.PatternBounds(0), TRect{});
    EXPECT_EQ(Item.PatternStore(0), nullptr);
}

TEST_F(DrawImageTest, PatternStoresHoldThePictureWithItsKey) {
    TDirectDrawSurface* store = Item.PatternStore(1);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(Item.PatternBounds(1), (TRect{3, 0, 6, 3}));
    EXPECT_EQ(store->TransparentKey, PixelOf(clWhite));
    // The store is read at picture coordinates: (4, 1) lies inside the bounds {3, 0, 6, 3} of
    // pattern 1, not at its local (1, 1).
    EXPECT_EQ(store->Pixel32(4, 1), PixelOf(clWhite));
    EXPECT_EQ(store->Pixel32(5, 2), PixelOf(RGBColour(5, 2, 1)));
    EXPECT_EQ(Item.PatternStore(3), nullptr);
    EXPECT_EQ(Item.PatternBounds(3), TRect{});
}

// The store holds each pixel's colour as a display pixel, whatever the
// picture's depth: paletted pictures through their colour table (with
// colours that differ in every channel, so that a swapped channel shows).
TEST(PatternStoreTest, HoldsThePicturesColoursAtEveryDepth) {
    const struct {
        const char* Name;
        int Bits;
    } cases[] = {{"1 bit", 1}, {"4 bits", 4}, {"8 bits", 8}, {"24 bits", 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Thirteen pixels end inside a byte at 1 and 4 bits, and at 8 and 24 bits they make 13 and
        // 39 bytes, no multiple of four, so the row padding of a BMP comes into play.
        const int width = 13, height = 5;
        std::vector<TColor> palette;
        for (int i = 0; c.Bits <= 8 && i < (1 << c.Bits); ++i)
            palette.push_back(RGBColour(uint8_t(10 + i), uint8_t(100 + i), uint8_t(200 - i)));
        // Up to 8 bits a value is a palette index, kept in range by the remainder; at 24 bits it
        // is the colour itself.
        std::vector<uint32_t> values;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                values.push_back(c.Bits <= 8 ? uint32_t((x * 7 + y * 3) % (1 << c.Bits)) : RGBColour(uint8_t(x), uint8_t(y), 77));
        TPictureCollectionItem item;
        item.Picture = TDib::FromBmp(MakeBmp(width, height, c.Bits, palette, values));
        item.InitializeSurface();
        const TDirectDrawSurface* store = item.PatternStore(0);
        ASSERT_NE(store, nullptr);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(store->Pixel32(x, y), PixelOf(item.Picture.ColourAt(x, y))) << x << "," << y;
        if (c.Bits <= 8) {
            // The loop above trusts ColourAt, so one pixel is also held against the palette
            // itself. Pixel (1, 0) has index 7, which is entry 1 of the two at 1 bit.
            EXPECT_EQ(store->Pixel32(1, 0), PixelOf(palette[7 % palette.size()]));
        }
    }
}

// Thirteen items whose order fixes the indexes used below: "worm" is 9, "worm2" 10, "back4" the
// last at 12. Several names begin with another item's whole name, so a match on the beginning
// alone would find the wrong one.
class ImageListTest : public ::testing::Test {
protected:
    ImageListTest() {
        for (const char* name : {"back", "ptak", "spider", "lampa", "star", "back2", "ptak2", "back3", "tiger",
                                 "worm", "worm2", "spider2", "back4"}) {
            TPictureCollectionItem& item = List.Add();
            item.Name = name;
            item.Picture = PlainPicture(4, 4);
        }
    }
    TDXImageList List;
};

TEST_F(ImageListTest, FindsItemsByNameWithoutRegardToCaseAndByIndex) {
    TPictureCollectionItem& byIndex = List.ImageAt(9);
    EXPECT_EQ(&List.FindImage("worm"), &byIndex);
    EXPECT_EQ(&List.FindImage("WORM"), &byIndex);
    EXPECT_EQ(&List.FindImage("wOrM"), &byIndex);
    EXPECT_EQ(&List.FindImage("worm2"), &List.ImageAt(10));
}

TEST_F(ImageListTest, NamesMatchWithoutRegardToCaseUnderATurkishLocale) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the browser build's C library has no Turkish locale: its tolower('I') is 'i' in every locale";
#endif
    test::TScopedTurkishLocale turkish;
    ASSERT_TRUE(turkish.Active()) << "the tr_TR locale could be built";
    ASSERT_NE(std::tolower('I'), 'i') << "the locale lowers I otherwise";
    EXPECT_EQ(&List.FindImage("SPIDER"), &List.ImageAt(2));
    EXPECT_EQ(&List.FindImage("Tiger"), &List.ImageAt(8));
    EXPECT_EQ(&List.FindImage("spIder2"), &List.ImageAt(11));
}

TEST_F(ImageListTest, UnknownNamesAndIndexesRaise) {
    try {
        List.FindImage("Wormy");
        // FAIL records the failure and returns, so it does not end up in the handler below.
        FAIL() << "no error raised";
    } catch (const EDXImageListError& e) {
        EXPECT_STREQ(e.what(), "Image 'Wormy' not found");
    }
    EXPECT_THROW(List.ImageAt(13), EDXImageListError);
    EXPECT_THROW(List.ImageAt(-1), EDXImageListError);
}

TEST_F(ImageListTest, SurfacesFollowTheDisplay) {
    TDXDraw draw;
    List.SetDXDraw(&draw);
    EXPECT_FALSE(List.ImageAt(0).HasSurface()) << "display not up yet";
    draw.StartDisplay();
    for (int i = 0; i < List.Count(); ++i) EXPECT_TRUE(List.ImageAt(i).HasSurface()) << i;
    draw.StopDisplay();
    for (int i = 0; i < List.Count(); ++i) EXPECT_FALSE(List.ImageAt(i).HasSurface()) << i;

    // Attaching to a display that is up builds them at once; detaching frees them.
    TDXImageList other;
    other.Add().Picture = PlainPicture(2, 2);
    draw.StartDisplay();
    other.SetDXDraw(&draw);
    EXPECT_TRUE(other.ImageAt(0).HasSurface());
    other.SetDXDraw(nullptr);
    EXPECT_FALSE(other.ImageAt(0).HasSurface());
}

TEST_F(ImageListTest, OutlivingItsDisplayIsSafe) {
    {
        // Destroyed at the end of this block with the display still up and the list still
        // attached, so the list has to be told or it would keep a dangling pointer.
        TDXDraw draw;
        List.SetDXDraw(&draw);
        draw.StartDisplay();
    }
    EXPECT_EQ(List.DXDraw(), nullptr);
    EXPECT_FALSE(List.ImageAt(1).HasSurface());
}

}  // namespace
}  // namespace plumora
