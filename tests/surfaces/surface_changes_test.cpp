// What a surface records of its changes, and the backdrop laid again by
// rectangle: it must leave exactly the pixels a full copy leaves.
#include "surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace plumora {
namespace {

// Sums the rectangles one by one, so pixels shared by two count twice: {0, 0, 100, 2} and {98, 0,
// 100, 100} share 4 pixels and still give 400.
int64_t CoveredArea(const TSurfaceChanges& c) {
    int64_t area = 0;
    for (const TRect& r : c.Rects()) area += int64_t(r.Width()) * r.Height();
    return area;
}

// Goes pixel by pixel because several rectangles may cover r together without one of them holding
// it whole. An empty r counts as covered.
bool Covers(const TSurfaceChanges& c, const TRect& r) {
    if (c.All()) return true;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) {
            bool in = false;
            for (const TRect& k : c.Rects()) in = in || (x >= k.Left && x < k.Right && y >= k.Top && y < k.Bottom);
            if (!in) return false;
        }
    return true;
}

TEST(SurfaceChanges, RectanglesAreKeptMergedOrFoldedButAlwaysCovered) {
    struct Case {
        const char* name;
        std::vector<TRect> added;
        size_t rects;    // how many remain
        int64_t area;    // their summed area
    };
    // Merging weighs the box against the summed areas. The sprite's two places make a box of 119 x
    // 56 = 6664 against 13104. In the last case the third rectangle and the first make 14000
    // against 15000; that box and the second then make 23000 against 24000, so one is left.
    // Weighed at the third's own 5000, the box would have lost to the second, 23000 against 15000.
    const Case cases[] = {
        {"one", {{10, 10, 20, 20}}, 1, 100},
        {"apart stay apart", {{0, 0, 10, 10}, {50, 50, 60, 60}}, 2, 200},
        {"inside a known one adds nothing", {{0, 0, 10, 10}, {2, 2, 5, 5}}, 1, 100},
        {"a sprite's old and new place become their box", {{108, 350, 225, 406}, {110, 350, 227, 406}}, 1, 119 * 56},
        {"touching edges: the box adds nothing", {{0, 0, 10, 10}, {10, 0, 20, 10}}, 1, 200},
        {"close ones: the box adds a few pixels", {{0, 0, 10, 10}, {12, 0, 22, 10}}, 1, 220},
        {"far apart stay apart", {{0, 0, 10, 10}, {100, 100, 110, 110}}, 2, 200},
        {"a thin overlap whose box is larger stays apart", {{0, 0, 100, 2}, {98, 0, 100, 100}}, 2, 200 + 200},
        {"a box that swallows a third", {{0, 0, 10, 10}, {20, 0, 30, 10}, {5, 0, 25, 10}}, 1, 300},
        {"overlapping, the box as large as the two: merged", {{0, 0, 20, 5}, {10, 0, 20, 10}}, 1, 200},
        {"a merged box is weighed at its own size against the next",
         {{0, 0, 100, 100}, {0, 130, 100, 230}, {0, 90, 100, 140}}, 1, 23000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSurfaceChanges changes;
        for (const TRect& r : c.added) changes.Add(r);
        EXPECT_FALSE(changes.All());
        EXPECT_EQ(changes.Rects().size(), c.rects);
        EXPECT_EQ(CoveredArea(changes), c.area);
        for (const TRect& r : c.added) EXPECT_TRUE(Covers(changes, r));
    }
}

TEST(SurfaceChanges, AListGrownLongIsFoldedIntoItsBoundingBox) {
    TSurfaceChanges changes;
    // Far apart along a diagonal: none merges with another.
    for (size_t i = 0; i < TSurfaceChanges::MaxRects; ++i) changes.Add(Bounds(int(i) * 100, int(i) * 100, 5, 5));
    // A list of exactly MaxRects is still kept as it is; the next Add is the one that folds it.
    ASSERT_EQ(changes.Rects().size(), TSurfaceChanges::MaxRects);
    const int last = int(TSurfaceChanges::MaxRects) * 100;
    changes.Add(Bounds(last, last, 5, 5));
    ASSERT_EQ(changes.Rects().size(), 1u);
    // The box runs from the first rectangle's corner at 0 to the far edge of the one just added,
    // so that one is not lost in the folding.
    EXPECT_EQ(changes.Rects()[0], (TRect{0, 0, last + 5, last + 5}));
}

// Adding a whole record is adding its rectangles one by one, in order,
// whatever either holds: a record cut by Remove holds parts that merge when
// added one by one, so it is not copied as it stands.
TEST(SurfaceChanges, AddingARecordIsAddingItsRectanglesInOrder) {
    struct Case {
        const char* name;
        std::vector<TRect> into;  // what the target holds first
        bool intoAll;
        std::vector<TRect> added;  // the record added to it
        bool addedAll;
        std::vector<TRect> cut;  // taken out of that record first
    };
    const Case cases[] = {
        {"to nothing", {}, false, {{0, 0, 10, 10}, {50, 50, 60, 60}, {52, 50, 62, 60}}, false, {}},
        {"to rectangles it merges with",
         {{8, 0, 20, 10}, {200, 0, 210, 10}},
         false,
         {{0, 0, 10, 10}, {100, 100, 110, 110}},
         false,
         {}},
        {"a whole record", {{0, 0, 10, 10}}, false, {}, true, {}},
        {"to a whole record", {}, true, {{0, 0, 10, 10}}, false, {}},
        {"nothing to nothing", {}, false, {}, false, {}},
        {"a record cut around a hole, to nothing", {}, false, {{0, 0, 30, 30}}, false, {{10, 10, 20, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSurfaceChanges record;
        // The cuts come last, since they are to act on what was added.
        for (const TRect& r : c.added) record.Add(r);
        if (c.addedAll) record.AddAll();
        for (const TRect& r : c.cut) record.Remove(r);

        TSurfaceChanges whole, oneByOne;
        // Both targets start out alike, so a difference at the end can only come from how the
        // record was added.
        for (TSurfaceChanges* target : {&whole, &oneByOne}) {
            for (const TRect& r : c.into) target->Add(r);
            if (c.intoAll) target->AddAll();
        }
        whole.Add(record);
        if (record.All()) {
            oneByOne.AddAll();
        } else {
            for (const TRect& r : record.Rects()) oneByOne.Add(r);
        }
        EXPECT_EQ(whole.All(), oneByOne.All());
        // Compares the rectangles themselves, not only the pixels they cover, so a different
        // merging fails too.
        EXPECT_EQ(whole.Rects(), oneByOne.Rects());
    }
    // Records of sprite-sized rectangles, as a frame draws them: copied to
    // an empty one, each is what adding its rectangles would give.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> at(0, 600), size(4, 60), count(1, 60);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        TSurfaceChanges record;
        for (int i = count(random); i > 0; --i) record.Add(Bounds(at(random), at(random) / 2, size(random), size(random)));
        TSurfaceChanges whole, oneByOne;
        whole.Add(record);
        for (const TRect& r : record.Rects()) oneByOne.Add(r);
        ASSERT_EQ(whole.Rects(), oneByOne.Rects());
    }
}

// The members are public because the case tables hold plain functions that take the fixture by
// reference, and protected members could not be reached that way from a derived test.
class BackdropTest : public ::testing::Test {
public:
    BackdropTest() : Picture(40, 30), Surface(40, 30) {
        // No two picture pixels are equal: 7 * dx = 131 * dy has no solution within 40 x 30 but
        // zero. The sum stays at or below 4072, so the bit 0x10000 sets every picture pixel apart
        // from the small values drawn over it.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) Picture.Row32(y)[x] = uint32_t(x * 7 + y * 131) | 0x10000u;
        // Drops what the new surface has recorded so far, so that the tests start from an empty
        // record.
        Surface.TakeChanges();
    }
    // A sprite's worth of reported drawing.
    void DrawBlock(const TRect& r, uint32_t pixel) {
        // DrawRow32 reports nothing by itself, so the rectangle has to be marked or the next
        // backdrop would not restore it. It is marked unclipped, while the writes below are
        // clipped by hand: {-3, 25, 4, 40} becomes {0, 25, 4, 30}.
        Surface.MarkDrawn(r);
        const TRect c = ClippedTo(r, 40, 30);
        for (int y = c.Top; y < c.Bottom; ++y)
            for (int x = c.Left; x < c.Right; ++x) Surface.DrawRow32(y)[x] = pixel;
    }
    bool SurfaceIsThePicture() const {
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                if (Surface.Pixel32(x, y) != Picture.Pixel32(x, y)) return false;
        return true;
    }
    TDirectDrawSurface Picture;
    TDirectDrawSurface Surface;
};

TEST_F(BackdropTest, LaidAgainItCopiesOnlyWhatWasDrawnOverAndLeavesThePicture) {
    Surface.DrawBackdrop(Picture, Picture.ClientRect());
    EXPECT_TRUE(Surface.TakeChanges().All()) << "the first backdrop is a change everywhere";
    DrawBlock({5, 5, 15, 12}, 0xFF);
    DrawBlock({-3, 25, 4, 40}, 0xEE);  // clipped at the corner
    // Taking the record empties it for the next frame, yet the backdrop laid below must still know
    // what was drawn over. The two are therefore kept apart in this test: first taken, then
    // restored.
    TSurfaceChanges drawn = Surface.TakeChanges();
    ASSERT_FALSE(drawn.All());
    EXPECT_TRUE(Covers(drawn, {5, 5, 15, 12}));
    EXPECT_TRUE(Covers(drawn, {0, 25, 4, 30}));

    Surface.DrawBackdrop(Picture, Picture.ClientRect());
    EXPECT_TRUE(SurfaceIsThePicture());
    const TSurfaceChanges restored = Surface.TakeChanges();
    ASSERT_FALSE(restored.All()) << "only the drawn-over rectangles were copied back";
    EXPECT_TRUE(Covers(restored, {5, 5, 15, 12}));
    EXPECT_TRUE(Covers(restored, {0, 25, 4, 30}));
    // The two blocks cover 70 + 20 = 90 pixels on the surface; the limit of 600 leaves room for
    // merged boxes but not for a full copy.
    EXPECT_LT(CoveredArea(restored), 40 * 30 / 2);
}

TEST_F(BackdropTest, EveryGuardFallsBackToAFullCopy) {
    struct Case {
        const char* name;
        // Runs between two backdrops, and each of these must make the second one a full copy.
        void (*between)(BackdropTest&);
    };
    const Case cases[] = {
        {"a raw write through Row32", [](BackdropTest& t) { t.Surface.Row32(3)[3] = 1; }},
        {"a fill", [](BackdropTest& t) { t.Surface.Fill(0x123456); }},
        {"drawing that cannot say where", [](BackdropTest& t) { t.Surface.MarkAllChanged(); }},
        {"the picture itself changed", [](BackdropTest& t) { t.Picture.Row32(0)[0] ^= 0xFF; }},
        {"tracking switched off", [](BackdropTest& t) { t.Surface.SetTrackChanges(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case switches tracking off, so each one sets it again and does not depend on
        // the order of the table.
        Surface.SetTrackChanges(true);
        Surface.DrawBackdrop(Picture, Picture.ClientRect());
        DrawBlock({1, 1, 4, 4}, 0xAB);
        Surface.TakeChanges();
        // Unreported garbage everywhere but the drawn block: a restore by
        // rectangle would leave it.
        for (int y = 10; y < 30; ++y) Surface.DrawRow32(y)[20] = 0xDEAD;
        c.between(*this);
        Surface.DrawBackdrop(Picture, Picture.ClientRect());
        EXPECT_TRUE(SurfaceIsThePicture());
        EXPECT_TRUE(Surface.TakeChanges().All());
    }
}

TEST_F(BackdropTest, AnotherPictureOrPlaceIsLaidInFull) {
    TDirectDrawSurface other(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) other.Row32(y)[x] = 0x777777;
    Surface.DrawBackdrop(Picture, Picture.ClientRect());
    // Nothing was drawn since the first backdrop, so a restore by rectangle would copy nothing and
    // leave the old picture standing. The surface has to notice that the source is another one.
    Surface.DrawBackdrop(other, other.ClientRect());
    EXPECT_EQ(Surface.Pixel32(39, 29), 0x777777u);
    EXPECT_TRUE(Surface.TakeChanges().All());
    Surface.DrawBackdrop(Picture, Picture.ClientRect());
    EXPECT_TRUE(SurfaceIsThePicture()) << "the first picture again, after another: in full";
}

TEST_F(BackdropTest, RandomDrawingOverManyFramesAlwaysMatchesAFullCopy) {
    std::mt19937 rng(5);
    // Places from -10 to 45 with sizes up to 20 give blocks inside the surface, over its edges and
    // wholly off it.
    std::uniform_int_distribution<int> at(-10, 45), size(1, 20);
    for (int frame = 0; frame < 500; ++frame) {
        Surface.DrawBackdrop(Picture, Picture.ClientRect());
        // Looked at straight after the backdrop, before new blocks are drawn. Those have pixels
        // from 1 to 60, which occur nowhere in the picture, so any left over is seen.
        ASSERT_TRUE(SurfaceIsThePicture()) << "frame " << frame;
        const int blocks = std::uniform_int_distribution<int>(0, 60)(rng);  // past MaxRects now and then
        for (int b = 0; b < blocks; ++b) DrawBlock(Bounds(at(rng), at(rng), size(rng), size(rng)), uint32_t(b + 1));
        Surface.TakeChanges();
    }
}

// A flipping surface: the presented block stays untouched until the next
// present, and read through the accessors the surface is one picture.
class FlippingTest : public BackdropTest {
public:
    // Leaves one frame presented, with a block of 0xAA over the picture. Each test begins with its
    // first write after that present.
    FlippingTest() {
        Surface.SetFlipping(true);
        Surface.DrawBackdrop(Picture, Picture.ClientRect());
        DrawBlock({5, 5, 15, 12}, 0xAA);
        Presented = Present();
    }
    // What a viewer gets: the block's address, and a copy of its pixels.
    struct TShown {
        const uint8_t* Bits;
        std::vector<uint8_t> Pixels;
    };
    // The copy is taken at the moment of presenting, while Bits goes on pointing into the
    // surface's own memory. That is what lets Untouched find a later write.
    TShown Present() {
        Surface.TakeChanges();
        const uint8_t* bits = std::as_const(Surface).Bits();  // reading: no write
        return {bits, std::vector<uint8_t>(bits, bits + size_t(Surface.Pitch()) * 30)};
    }
    // Reads the memory as it is now, so the surface must still own the block when this is called.
    bool Untouched(const TShown& shown) const {
        return std::equal(shown.Pixels.begin(), shown.Pixels.end(), shown.Bits);
    }
    uint32_t At(int x, int y) const { return Surface.Pixel32(x, y); }
    TShown Presented;
};

TEST_F(FlippingTest, TheNextFrameGoesToTheOtherBlockAndTheSurfaceReadsAsOne) {
    ASSERT_TRUE(Surface.Flipping());
    struct Case {
        const char* name;
        void (*firstWrite)(FlippingTest&);
        uint32_t at20_20;  // what the surface then reads there
        uint32_t at6_6;
    };
    // 0 stands for the picture's own pixel, which is never 0 itself. After the backdrop the old
    // block at (6, 6) is gone, but when a drawing or a raw write comes first the frame before
    // shows through, so 0xAA is still read there.
    const Case cases[] = {
        {"the backdrop first (the usual frame)",
         [](FlippingTest& t) { t.Surface.DrawBackdrop(t.Picture, t.Picture.ClientRect()); }, 0, 0},
        {"a drawing first: the block is brought up to the picture",
         [](FlippingTest& t) { t.DrawBlock({20, 20, 22, 22}, 0xBB); }, 0xBB, 0xAA},
        {"a raw write first: the same, in full",
         [](FlippingTest& t) { t.Surface.Row32(20)[20] = 0xCC; }, 0xCC, 0xAA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.firstWrite(*this);
        EXPECT_TRUE(Untouched(Presented)) << "the viewer's block was written";
        // A write that went to the presented block would keep the same address.
        EXPECT_NE(std::as_const(Surface).Bits(), Presented.Bits);
        const uint32_t picture20 = Picture.Pixel32(20, 20), picture6 = Picture.Pixel32(6, 6);
        EXPECT_EQ(At(20, 20), c.at20_20 ? c.at20_20 : picture20);
        EXPECT_EQ(At(6, 6), c.at6_6 ? c.at6_6 : picture6);
        EXPECT_EQ(At(39, 29), Picture.Pixel32(39, 29));
        // The next present hands over this block; the frame after that
        // goes back to the first, which must come out right as well.
        Presented = Present();
        Surface.DrawBackdrop(Picture, Picture.ClientRect());
        EXPECT_TRUE(Untouched(Presented));
        EXPECT_TRUE(SurfaceIsThePicture());
        // Puts back the frame the fixture starts with, so the next case finds 0xAA at (6, 6)
        // again.
        DrawBlock({5, 5, 15, 12}, 0xAA);
        Presented = Present();
    }
}

TEST_F(FlippingTest, RandomFramesOnTwoBlocksMatchOneBlockDrawnInFull) {
    // The model to compare with: one block and no tracking, so each backdrop is copied in full and
    // there is nothing to carry over between blocks.
    TDirectDrawSurface plain(40, 30);
    plain.SetTrackChanges(false);
    // Bring the plain surface to the fixture's first frame.
    plain.DrawBackdrop(Picture, Picture.ClientRect());
    for (int y = 5; y < 12; ++y)
        for (int x = 5; x < 15; ++x) plain.DrawRow32(y)[x] = 0xAA;
    std::mt19937 rng(9);
    std::uniform_int_distribution<int> at(-10, 45), size(1, 20), kind(0, 9);
    for (int frame = 0; frame < 400; ++frame) {
        // 0 to 7 lays the backdrop, 8 draws on top of the last frame, and 9 does so after a raw
        // write. Without a backdrop the earlier frame must be carried over into the other block.
        const int k = kind(rng);
        const bool backdrop = k < 8;  // mostly; sometimes a frame without one, or a raw write
        if (backdrop) {
            Surface.DrawBackdrop(Picture, Picture.ClientRect());
            plain.DrawBackdrop(Picture, Picture.ClientRect());
        }
        if (k == 9) {
            Surface.Row32(3)[7] = 0x123456;
            plain.Row32(3)[7] = 0x123456;
        }
        const int blocks = std::uniform_int_distribution<int>(0, 6)(rng);
        for (int b = 0; b < blocks; ++b) {
            const TRect r = Bounds(at(rng), at(rng), size(rng), size(rng));
            // Different for each block of each frame, as there are at most 6 blocks to a frame:
            // block 2 of frame 3 gets 51. The highest is 6390, below the picture's 0x10000, so a
            // stale pixel cannot pass for a right one.
            const uint32_t pixel = uint32_t(frame * 16 + b + 1);
            DrawBlock(r, pixel);
            const TRect c = ClippedTo(r, 40, 30);
            for (int y = c.Top; y < c.Bottom; ++y)
                for (int x = c.Left; x < c.Right; ++x) plain.DrawRow32(y)[x] = pixel;
        }
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) ASSERT_EQ(At(x, y), plain.Pixel32(x, y)) << "frame " << frame << " at " << x << ", " << y;
        // Checked before Present, which replaces the copy: all writes of this frame must have gone
        // to the other block.
        ASSERT_TRUE(Untouched(Presented)) << "frame " << frame << " wrote the viewer's block";
        Presented = Present();
    }
}

}  // namespace
}  // namespace plumora
