// The pixel test on stores of every depth, shared stores and patterns away
// from their store's corner.

#include <gtest/gtest.h>

#include <memory>

#include "image_sprite.h"
#include "sprite_engine.h"
#include "test_pictures.h"

namespace plumora {
namespace {

using test::LoadPicture;
using test::PutPixel;
using test::TStandInPicture;

class PixelOverlapTest : public ::testing::Test {
protected:
    TImageSprite* Sprite(TPictureCollectionItem* picture, double x, double y) {
        auto* s = new TImageSprite(Engine.get());
        s->Picture = picture;
        s->Width = picture ? picture->ImageWidth() : 8;
        s->Height = picture ? picture->ImageHeight() : 8;
        s->X = x;
        s->Y = y;
        s->PixelPrecise = true;
        return s;
    }
    // A store of the given depth filled with value.
    static std::shared_ptr<TDirectDrawSurface> Store(int w, int h, int bits, uint32_t fill, uint32_t key) {
        auto store = std::make_shared<TDirectDrawSurface>(w, h, bits);
        store->Fill(fill);
        store->TransparentKey = key;
        return store;
    }

    std::unique_ptr<TSpriteEngine> Engine = std::make_unique<TSpriteEngine>(nullptr);
};

TEST_F(PixelOverlapTest, ReadsEachDepthAsLittleEndianValuesAgainstTheKey) {
    struct Case {
        const char* name;
        int bits;
        uint32_t key;
        uint32_t lookalike;  // differs from the key only where the depth says it does not count
        uint32_t solid;      // differs from the key only in its highest counted byte
    };
    const Case cases[] = {
        {"8 bits", 8, 0x05, 0x05, 0x06},
        {"16 bits", 16, 0x1234, 0x1234, 0x5634},
        {"24 bits", 24, 0x123456, 0x123456, 0xAB3456},
        {"32 bits, top byte ignored", 32, 0x00123456, 0xFF123456, 0x00AB3456},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine = std::make_unique<TSpriteEngine>(nullptr);
        // A: 8 x 8 of look-alike pixels; B: 8 x 8 solid, overlapping A's
        // bottom-right 4 x 4 quarter.
        TStandInPicture a(Store(8, 8, c.bits, c.lookalike, c.key), 8, 8);
        a.AddPattern(0, 0);
        TStandInPicture b(Store(8, 8, c.bits, c.solid, c.key), 8, 8);
        b.AddPattern(0, 0);
        TImageSprite* sa = Sprite(&a, 10, 10);
        TImageSprite* sb = Sprite(&b, 14, 14);

        EXPECT_FALSE(PixelOverlap(*sa, *sb)) << "A holds only transparent pixels";
        EXPECT_FALSE(PixelOverlap(*sb, *sa)) << "the rectangles overlap, the solid pixels do not";

        PutPixel(a.Store(), 3, 3, c.solid);  // solid, but outside the overlap
        EXPECT_FALSE(PixelOverlap(*sa, *sb)) << "only the overlapping window is read";
        PutPixel(a.Store(), 7, 7, c.solid);  // solid, in the overlap's last pixel
        EXPECT_TRUE(PixelOverlap(*sa, *sb));
        EXPECT_TRUE(PixelOverlap(*sb, *sa));

        EXPECT_FALSE(a.Store().IsLocked());
        EXPECT_FALSE(b.Store().IsLocked());
    }
}

TEST_F(PixelOverlapTest, TwentyFourBitKeyWithDifferentRedAndBlue) {
    // Key bytes in memory: 0x33 0x22 0x11. The swapped colour has bytes
    // 0x11 0x22 0x33 and is solid.
    const uint32_t key = 0x112233, swapped = 0x332211;
    TStandInPicture a(Store(6, 6, 24, key, key), 6, 6);
    a.AddPattern(0, 0);
    TStandInPicture b(Store(6, 6, 24, 0x000000, key), 6, 6);
    b.AddPattern(0, 0);
    TImageSprite* sa = Sprite(&a, 0, 0);
    TImageSprite* sb = Sprite(&b, 0, 0);

    EXPECT_FALSE(PixelOverlap(*sa, *sb)) << "every pixel of A has the key's colour";
    PutPixel(a.Store(), 2, 4, swapped);
    EXPECT_TRUE(PixelOverlap(*sa, *sb));
    PutPixel(a.Store(), 2, 4, key);
    b.Store().Fill(key);
    PutPixel(b.Store(), 2, 4, swapped);
    a.Store().Fill(swapped);
    EXPECT_TRUE(PixelOverlap(*sa, *sb));
    PutPixel(b.Store(), 2, 4, key);
    EXPECT_FALSE(PixelOverlap(*sa, *sb));
}

TEST_F(PixelOverlapTest, PatternsAwayFromTheStoreCornerUseTheirOwnPixels) {
    // One 32-bit store holding a 2 x 2 grid of 10 x 10 patterns; only
    // pattern 3 (at 10, 10) is solid, and only in its left half.
    auto store = Store(20, 20, 32, 0, 0);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 15; ++x) PutPixel(*store, x, y, 0x00FF00);
    TStandInPicture grid(store, 10, 10);
    grid.AddPattern(0, 0);
    grid.AddPattern(10, 0);
    grid.AddPattern(0, 10);
    grid.AddPattern(10, 10);
    TStandInPicture solid(Store(10, 10, 32, 0xFFFFFF, 0), 10, 10);
    solid.AddPattern(0, 0);

    TImageSprite* sg = Sprite(&grid, 100, 100);
    TImageSprite* ss = Sprite(&solid, 97, 100);  // overlaps the grid sprite's columns 0..6
    struct Case {
        int pattern;
        bool hit;
    };
    const Case cases[] = {{0, false}, {1, false}, {2, false}, {3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        sg->FramePos = c.pattern;
        EXPECT_EQ(PixelOverlap(*sg, *ss), c.hit);
        EXPECT_EQ(PixelOverlap(*ss, *sg), c.hit);
    }
    // Pattern 3's right half is empty: touching only that finds nothing.
    sg->FramePos = 3;
    ss->X = 106;
    EXPECT_FALSE(PixelOverlap(*sg, *ss));
    EXPECT_FALSE(store->IsLocked());
}

TEST_F(PixelOverlapTest, TwoSpritesOfOnePictureAreEachReadThroughTheirOwnWindow) {
    // The real image item: one store, 20 x 10, solid only in columns 10..19.
    TPictureCollectionItem worm;
    LoadPicture(worm, 20, 10, [](int x, int) { return x >= 10 ? RGBColour(0, 0, 255) : clBlack; });
    TImageSprite* a = Sprite(&worm, 50, 50);
    TImageSprite* b = Sprite(&worm, 50, 50);
    struct Case {
        const char* name;
        double bx;
        bool hit;
    };
    const Case cases[] = {
        {"on top of each other", 50, true},
        {"B's empty half over A's solid half", 60, false},
        {"A's empty half over B's solid half", 40, false},
        {"solid halves meet", 55, true},
        {"side by side", 70, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        b->X = c.bx;
        EXPECT_EQ(PixelOverlap(*a, *b), c.hit);
        EXPECT_EQ(PixelOverlap(*b, *a), c.hit);
        EXPECT_FALSE(worm.PatternStore(0)->IsLocked());
    }
}

TEST_F(PixelOverlapTest, TwoPatternsOfOneStoreAreReadFromOneOpening) {
    // Pattern 0 solid in its top half, pattern 1 solid in its bottom half.
    TPictureCollectionItem item;
    LoadPicture(item, 20, 10,
                [](int x, int y) { return (x < 10 ? y < 5 : y >= 5) ? RGBColour(9, 9, 9) : clBlack; }, 10, 10);
    TImageSprite* a = Sprite(&item, 0, 0);
    TImageSprite* b = Sprite(&item, 0, 0);
    b->FramePos = 1;
    EXPECT_FALSE(PixelOverlap(*a, *b)) << "top half against bottom half";
    b->Y = -5;  // B's solid bottom half now lies over A's solid top half
    EXPECT_TRUE(PixelOverlap(*a, *b));
    EXPECT_TRUE(PixelOverlap(*b, *a));
}

TEST_F(PixelOverlapTest, StoresOfDifferentDepthsCountAsAHit) {
    TStandInPicture a(Store(8, 8, 16, 0, 0), 8, 8);
    a.AddPattern(0, 0);
    TStandInPicture b(Store(8, 8, 32, 0, 0), 8, 8);
    b.AddPattern(0, 0);
    TImageSprite* sa = Sprite(&a, 0, 0);
    TImageSprite* sb = Sprite(&b, 7, 7);
    EXPECT_TRUE(PixelOverlap(*sa, *sb)) << "both transparent, but the depths differ";
    sb->X = 8;
    EXPECT_FALSE(PixelOverlap(*sa, *sb)) << "the rectangle test still comes first";
    EXPECT_FALSE(a.Store().IsLocked());
    EXPECT_FALSE(b.Store().IsLocked());
}

TEST_F(PixelOverlapTest, StoreThatCannotBeOpenedMeansNoCollision) {
    TStandInPicture a(Store(8, 8, 32, 0xFFFFFF, 0), 8, 8);
    a.AddPattern(0, 0);
    TStandInPicture b(Store(8, 8, 32, 0xFFFFFF, 0), 8, 8);
    b.AddPattern(0, 0);
    TImageSprite* sa = Sprite(&a, 0, 0);
    TImageSprite* sb = Sprite(&b, 0, 0);
    ASSERT_TRUE(PixelOverlap(*sa, *sb));

    TLockedPixels held;
    ASSERT_TRUE(b.Store().LockPixels(b.Store().ClientRect(), held));
    EXPECT_FALSE(PixelOverlap(*sa, *sb));
    EXPECT_FALSE(a.Store().IsLocked()) << "A's store is closed again";
    EXPECT_TRUE(b.Store().IsLocked()) << "a lock the test did not take is left alone";
    EXPECT_FALSE(PixelOverlap(*sb, *sa));
    EXPECT_FALSE(a.Store().IsLocked());
    b.Store().UnlockPixels();
}

TEST_F(PixelOverlapTest, PatternOutsideThePictureLeavesTheRectangleTest) {
    TStandInPicture a(Store(8, 8, 32, 0, 0), 8, 8);  // all transparent
    a.AddPattern(0, 0);
    TStandInPicture b(Store(8, 8, 32, 0, 0), 8, 8);
    b.AddPattern(0, 0);
    TImageSprite* sa = Sprite(&a, 0, 0);
    TImageSprite* sb = Sprite(&b, 4, 4);
    EXPECT_FALSE(PixelOverlap(*sa, *sb));
    sb->FrameStart = 7;  // no such pattern: B's rectangle is empty, at (4, 4)
    EXPECT_TRUE(PixelOverlap(*sa, *sb)) << "an empty rectangle strictly inside A still passes";
    sb->X = 8;
    EXPECT_FALSE(PixelOverlap(*sa, *sb));
}

TEST_F(PixelOverlapTest, WithoutPictureNothingIsSolid) {
    TStandInPicture a(Store(8, 8, 32, 0xFFFFFF, 0), 8, 8);
    a.AddPattern(0, 0);
    TImageSprite* sa = Sprite(&a, 0, 0);
    TImageSprite* blank = Sprite(nullptr, 0, 0);
    EXPECT_FALSE(PixelOverlap(*sa, *blank));
    EXPECT_FALSE(PixelOverlap(*blank, *sa));
}

TEST_F(PixelOverlapTest, WindowsFollowThePictureRectNotTheBounds) {
    // 4 x 4 solid patterns in 12 x 12 boxes: drawn at box + 4.
    TStandInPicture dot(Store(4, 4, 8, 1, 0), 4, 4);
    dot.AddPattern(0, 0);
    TImageSprite* a = Sprite(&dot, 0, 0);
    TImageSprite* b = Sprite(&dot, 3, 3);
    a->Width = a->Height = b->Width = b->Height = 12;
    EXPECT_TRUE(PixelOverlap(*a, *b));
    b->X = 4;  // drawn at 8..11 against 4..7: the patterns only touch
    EXPECT_FALSE(PixelOverlap(*a, *b));
    b->X = -3.9;  // truncates to -3
    EXPECT_TRUE(PixelOverlap(*a, *b));
}

}  // namespace
}  // namespace plumora
