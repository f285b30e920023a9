/*
 * Follows an image sprite from its animation to the pixels it leaves on a surface. Step advances
 * FramePos, CurrentPattern turns that into a pattern number, and PictureRect centres the pattern
 * in the sprite's box. DrawAll on the engine then draws it to the surface given to AttachTarget,
 * which has to be attached first. Tiled sprites also take their wrapping period from the engine's
 * target rectangle.
 */
#include "image_sprite.h"

#include <gtest/gtest.h>

#include <memory>

#include "sprite_engine.h"
#include "test_pictures.h"

namespace plumora {
namespace {

using test::LoadPicture;

class ImageSpriteTest : public ::testing::Test {
protected:
    std::unique_ptr<TSpriteEngine> Engine = std::make_unique<TSpriteEngine>(nullptr);
    // Initialised after Engine, as the declaration order requires, and owned by it from then on.
    TImageSprite* Sprite = new TImageSprite(Engine.get());
};

TEST_F(ImageSpriteTest, StartsWithoutPictureOrAnimation) {
    EXPECT_EQ(Sprite->Picture, nullptr);
    EXPECT_TRUE(Sprite->DrawTransparent);
    EXPECT_FALSE(Sprite->PixelPrecise || Sprite->Tiled || Sprite->FrameLoop);
    EXPECT_EQ(Sprite->FrameCount, 0);
    EXPECT_EQ(Sprite->FramePos, 0);
    EXPECT_TRUE(Sprite->Collidable && Sprite->Movable && Sprite->Visible);
}

TEST_F(ImageSpriteTest, AnimationStep) {
    struct Case {
        const char* name;
        bool loop;
        int32_t count;
        double pos, speed;
        int32_t moveCount;
        double expectedPos, expectedSpeed;
    };
    // Without looping, 2.9 + 0.2 = 3.1 passes the end, so the position becomes the last frame,
    // 2.0, and the speed 0. With looping the same step gives 3.1 - 3 = 0.1 and the speed is kept.
    // A loop without frames also keeps its speed, but its position goes to 0.
    const Case cases[] = {
        {"stops on the last frame", false, 3, 2.9, 0.2, 1, 2.0, 0.0},
        {"runs inside the frames", false, 3, 1.0, 0.2, 1, 1.2, 0.2},
        {"move count multiplies the speed", false, 3, 0.0, 0.2, 5, 1.0, 0.2},
        {"stops on frame 0 backwards", false, 3, 0.1, -0.2, 1, 0.0, 0.0},
        {"no frames, forwards", false, 0, 0.0, 0.2, 1, 0.0, 0.0},
        {"no frames, standing", false, 0, 0.0, 0.0, 1, 0.0, 0.0},
        {"loop wraps forwards", true, 3, 2.9, 0.2, 1, 0.1, 0.2},
        {"loop wraps backwards", true, 3, 0.1, -0.2, 1, 2.9, -0.2},
        {"loop inside", true, 16, 4.0, 0.2, 1, 4.2, 0.2},
        {"loop without frames", true, 0, 1.5, 0.2, 1, 0.0, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One sprite serves all the cases, so every field Step works with is set again; a stopped
        // case leaves its speed at 0.
        Sprite->FrameLoop = c.loop;
        Sprite->FrameCount = c.count;
        Sprite->FramePos = c.pos;
        Sprite->FrameSpeed = c.speed;
        Sprite->Step(c.moveCount);
        EXPECT_NEAR(Sprite->FramePos, c.expectedPos, 1e-9);
        EXPECT_NEAR(Sprite->FrameSpeed, c.expectedSpeed, 1e-12);
    }
}

TEST_F(ImageSpriteTest, StoppedAnimationStaysOnItsFrame) {
    Sprite->FrameCount = 3;
    Sprite->FramePos = 2.9;
    Sprite->FrameSpeed = 0.2;
    for (int i = 0; i < 5; ++i) Sprite->Step(1);
    // The first step stops the animation and clears the speed, so the other four add nothing. The
    // position is exactly 2.0, not merely below 3.
    EXPECT_EQ(Sprite->FramePos, 2.0);
    EXPECT_EQ(Sprite->CurrentPattern(), 2);
}

TEST_F(ImageSpriteTest, LoopingAtSpeedPointTwoVisitsEveryFrame) {
    Sprite->FrameLoop = true;
    Sprite->FrameCount = 3;
    Sprite->FrameSpeed = 0.2;
    std::vector<int32_t> seen;
    // Fifteen steps of 0.2 add up to 3.0, one full round, so each of the three patterns is current
    // for about five steps.
    for (int i = 0; i < 15; ++i) {
        seen.push_back(Sprite->CurrentPattern());
        Sprite->Step(1);
        ASSERT_GE(Sprite->FramePos, 0.0);
        ASSERT_LT(Sprite->FramePos, 3.0);
    }
    EXPECT_NE(std::find(seen.begin(), seen.end(), 0), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), 1), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), 2), seen.end());
}

TEST_F(ImageSpriteTest, CurrentPatternTruncatesAndAddsTheStart) {
    struct Case {
        double pos;
        int32_t start, pattern;
    };
    // The position is truncated before the start is added: 2.99 gives 2 + 1 = 3. Truncation goes
    // toward zero, so -0.5 still shows pattern 0.
    const Case cases[] = {{2.99, 1, 3}, {0.0, 1, 1}, {14.9, 1, 15}, {-0.5, 0, 0}, {-1.5, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        Sprite->FramePos = c.pos;
        Sprite->FrameStart = c.start;
        EXPECT_EQ(Sprite->CurrentPattern(), c.pattern);
    }
}

TEST_F(ImageSpriteTest, PictureRectCentresOnePatternTruncatingTheHalf) {
    TPictureCollectionItem item;
    // The picture is 86 wide but holds two patterns of 43. Centring has to use the width of one
    // pattern, not of the whole picture.
    LoadPicture(item, 86, 20, [](int, int) { return clWhite; }, 43, 20);
    Sprite->Picture = &item;
    Sprite->X = 100;
    Sprite->Y = 50;

    struct Case {
        const char* name;
        int32_t width, height;
        TRect expected;
    };
    // In the first case (40 - 43) / 2 truncates to -1, which moves the left edge from 100 to 99.
    // The rectangle keeps the size of the box, 40 x 20, not that of the pattern.
    const Case cases[] = {
        {"odd negative difference: -3 div 2 = -1", 40, 20, {99, 50, 139, 70}},
        {"even positive difference", 47, 26, {102, 53, 149, 79}},
        {"box as large as the pattern", 43, 20, {100, 50, 143, 70}},
        {"odd positive difference: 3 div 2 = 1", 46, 23, {101, 51, 147, 74}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite->Width = c.width;
        Sprite->Height = c.height;
        EXPECT_EQ(Sprite->PictureRect(), c.expected);
    }
}

TEST_F(ImageSpriteTest, TiledSpriteWrapsAroundTheTarget) {
    Engine->TargetRect = TRect{0, 0, 632, 431};
    Sprite->Tiled = true;
    Sprite->Width = 90;
    Sprite->Height = 88;
    struct Case {
        double x, y;
        int32_t left, top;
    };
    // The period is target plus sprite: 632 + 90 = 722 across and 431 + 88 = 519 down. A sprite
    // thus leaves one side completely before it enters at the other: 700 becomes 700 - 722 = -22,
    // and -90 becomes 632.
    const Case cases[] = {
        {700, 10, -22, 10},   {632, 431, 632, 431}, {-100, 10, 622, 10}, {-89, -87, -89, -87},
        {-90, -88, 632, 431}, {722.5, 519, 0, 0},   {633, 432, -89, -87}, {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        Sprite->X = c.x;
        Sprite->Y = c.y;
        EXPECT_EQ(Sprite->GetBounds(), (TRect{c.left, c.top, c.left + 90, c.top + 88}));
    }

    Sprite->Tiled = false;
    Sprite->X = 700;
    EXPECT_EQ(Sprite->GetBounds().Left, 700);
}

TEST_F(ImageSpriteTest, TiledSpriteWithoutAPeriodStaysPut) {
    // No surface attached yet and no width: the period is 0.
    Sprite->Tiled = true;
    Sprite->X = 25;
    Sprite->Y = -7;
    // With a period of 0 the position is passed through unchanged, and the zero size makes the
    // rectangle empty.
    EXPECT_EQ(Sprite->GetBounds(), (TRect{25, -7, 25, -7}));
}

TEST_F(ImageSpriteTest, RenderDrawsTheCurrentPatternAtThePictureRect) {
    // Two 10 x 10 patterns, red and green, each with a transparent black
    // border column on the left.
    TPictureCollectionItem item;
    const TColor red = RGBColour(255, 0, 0), green = RGBColour(0, 255, 0);
    LoadPicture(item, 20, 10, [&](int x, int) { return x % 10 == 0 ? clBlack : (x < 10 ? red : green); }, 10, 10);
    TDirectDrawSurface target(632, 431);
    // A white background tells a skipped transparent pixel from a black one that was drawn.
    target.Fill(PixelOf(clWhite));
    Engine->AttachTarget(&target);

    Sprite->Picture = &item;
    Sprite->Width = 14;  // pattern centred: moved by 2
    Sprite->Height = 10;
    // The position truncates to 100, and centring adds (14 - 10) / 2 = 2, so the pattern covers
    // columns 102..111 and rows 20..29. The pixels checked below lie on and just outside those
    // edges.
    Sprite->X = 100.7;
    Sprite->Y = 20.2;
    Sprite->FramePos = 1.5;  // pattern 1, green
    Engine->DrawAll();

    EXPECT_EQ(Engine->DrawnCount, 1);
    EXPECT_EQ(target.Pixel32(102, 20), PixelOf(clWhite)) << "transparent column left out";
    EXPECT_EQ(target.Pixel32(103, 20), PixelOf(green));
    EXPECT_EQ(target.Pixel32(111, 29), PixelOf(green));
    EXPECT_EQ(target.Pixel32(112, 29), PixelOf(clWhite));
    EXPECT_EQ(target.Pixel32(103, 30), PixelOf(clWhite));
}

TEST_F(ImageSpriteTest, PatternOutsideThePictureDrawsNothing) {
    TPictureCollectionItem item;
    LoadPicture(item, 10, 10, [](int, int) { return clWhite; });
    TDirectDrawSurface target(632, 431);
    Engine->AttachTarget(&target);
    Sprite->Picture = &item;
    Sprite->Width = Sprite->Height = 10;
    // The picture has a single pattern, number 0, so pattern 3 does not exist.
    Sprite->FrameStart = 3;
    Engine->DrawAll();
    EXPECT_EQ(Engine->DrawnCount, 1) << "the sprite is on the surface; only its picture is missing";
    EXPECT_EQ(target.Pixel32(0, 0), 0u);
}

TEST_F(ImageSpriteTest, WithoutPictureDrawingDoesNothing) {
    TDirectDrawSurface target(632, 431);
    Engine->AttachTarget(&target);
    Sprite->Width = Sprite->Height = 10;
    EXPECT_NO_THROW(Engine->DrawAll());
    EXPECT_EQ(target.Pixel32(0, 0), 0u);
    // A missing picture counts as a 0 x 0 pattern, so centring moves the box by 10 / 2 = 5 on each
    // axis.
    EXPECT_EQ(Sprite->PictureRect(), (TRect{5, 5, 15, 15}));
}

TEST_F(ImageSpriteTest, AttachTargetSetsTheRectOnlyForASurface) {
    TDirectDrawSurface target(632, 431);
    Engine->AttachTarget(&target);
    EXPECT_EQ(Engine->TargetSurface, &target);
    EXPECT_EQ(Engine->TargetRect, (TRect{0, 0, 632, 431}));
    EXPECT_EQ(Engine->Width, 632);
    EXPECT_EQ(Engine->Height, 431);
    // Detaching clears only the surface pointer. The rectangle and size stay, so tiled sprites
    // keep their wrapping period while there is no surface.
    Engine->AttachTarget(nullptr);
    EXPECT_EQ(Engine->TargetSurface, nullptr);
    EXPECT_EQ(Engine->TargetRect, (TRect{0, 0, 632, 431}));
    EXPECT_EQ(Engine->Width, 632);
}

}  // namespace
}  // namespace plumora
