// The rules on the game's components without a window: the window services
// they call, and what a frame draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bird.h"
#include "dropping.h"
#include "spiders.h"
#include "star.h"
#include "tigers.h"
#include "engine.h"
#include "game_handlers.h"
#include "worms.h"
#include "rules_host.h"
#include "glyph_canvas.h"
#include "surface.h"

namespace plumora::test {
namespace {

TEST(RulesTest, RosterSizesAnimationsAndOrder) {
    TRulesHost host;
    const TGameState& g = GameState;
    struct Row {
        const char* Name;
        const TImageSprite* Actor;
        int32_t Width, Height, FrameCount;
        bool FrameLoop;
        double FrameSpeed;
        int32_t FrameStart;
    };
    const Row rows[] = {
        {"Bird", g.Bird, 90, 88, 3, true, 0.2, 0},
        {"Spider1", g.Spider1, 40, 41, 2, true, 0.2, 0},
        // The dropping's and the star's heights come from the spider's picture.
        {"Dropping", g.Dropping, 40, 41, 0, false, 0, 0},
        {"Star", g.Star, 50, 41, 6, true, 0.4, 0},
        {"Tiger1", g.Tiger1, 117, 56, 16, true, 0.2, 0},
        {"Tiger2", g.Tiger2, 117, 56, 15, true, 0.2, 1},
        {"Worm1", g.Worm1, 32, 32, 3, true, 0.2, 0},
        {"Worm2", g.Worm2, 32, 32, 3, true, 0.2, 0},
        {"Worm3", g.Worm3, 32, 32, 3, true, 0.2, 0},
        {"Spider2", g.Spider2, 40, 41, 2, true, 0.2, 0},
    };
    const TSpriteEngine& engine = *host.DXSpriteEngine1().Engine();
    ASSERT_EQ(engine.ChildCount(), 10);
    for (int i = 0; i < 10; ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.Name);
        EXPECT_EQ(engine.ChildAt(i), r.Actor);           // stepped in roster order
        EXPECT_EQ(engine.DrawOrderAt(9 - i), r.Actor);   // drawn in reverse: the bird on top
        EXPECT_EQ(r.Actor->Width, r.Width);
        EXPECT_EQ(r.Actor->Height, r.Height);
        EXPECT_EQ(r.Actor->FrameCount, r.FrameCount);
        EXPECT_EQ(r.Actor->FrameLoop, r.FrameLoop);
        EXPECT_EQ(r.Actor->FrameSpeed, r.FrameSpeed);
        EXPECT_EQ(r.Actor->FrameStart, r.FrameStart);
        EXPECT_EQ(r.Actor->Z, 0);
    }
    EXPECT_EQ(g.Dropping->Picture->ImageWidth(), 16);
}

TEST(RulesTest, CursorIsParkedNearTheLowerRightCornerOfTheOuterBounds) {
    TRulesHost host(Bounds(100, 50, 640, 480));
    ASSERT_EQ(host.CursorMoves.size(), 1u);  // the first game at start-up
    EXPECT_EQ(host.CursorMoves[0], (std::pair{700, 500}));

    // The right edge parks it again; the left edge does not.
    GameState.Bird->X = 549;
    host.DXInput1().SetKeyDown(39, true);
    host.DXTimer1().Fire();
    host.DXInput1().SetKeyDown(39, false);
    EXPECT_EQ(GameState.Stage, 2);
    EXPECT_EQ(host.CursorMoves.size(), 2u);
    GameState.Bird->X = 1;
    host.DXInput1().SetKeyDown(37, true);
    host.DXTimer1().Fire();
    EXPECT_EQ(GameState.Stage, 1);
    EXPECT_EQ(host.CursorMoves.size(), 2u);
}

TEST(RulesTest, MessagesAreShownWithTheTimerStopped) {
    TRulesHost host;
    GameState.WormsEaten = 8;
    GameState.Worm1->X = 200;
    GameState.Bird->X = 171;
    GameState.Bird->Y = GameState.Worm1->Y - 28;
    host.DXTimer1().Fire();
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, " Be Careful !");
    EXPECT_FALSE(host.Messages[0].TimerEnabledWhileShown);
    EXPECT_TRUE(host.DXTimer1().Enabled());
    EXPECT_EQ(host.CursorMoves.size(), 2u);  // parked by the reset
}

TEST(RulesTest, NewGameWhilePausedRunsTheTimerAgain) {
    TRulesHost host;
    host.DXTimer1().SetEnabled(false);
    StartNewGame();
    EXPECT_TRUE(host.DXTimer1().Enabled());
}

TEST(RulesTest, NewGameDrawsTheFirstBackgroundAtTenTen) {
    TRulesHost host;
    TDirectDrawSurface& surface = *host.DXDraw1().Surface();
    surface.Fill(0x123456);
    StartNewGame();
    const TDib& back = host.DXImageList1().ImageAt(0).Picture;
    EXPECT_EQ(surface.Pixel32(5, 5), 0x123456u);
    EXPECT_EQ(surface.Pixel32(9, 300), 0x123456u);
    EXPECT_EQ(surface.Pixel32(10, 10), PixelOf(back.ColourAt(0, 0)));
    EXPECT_EQ(surface.Pixel32(300, 200), PixelOf(back.ColourAt(290, 190)));
}

TEST(RulesTest, EachStageShowsItsOwnBackground) {
    struct Case {
        uint8_t Stage;
        int ImageIndex;
        const char* Name;
    };
    const Case cases[] = {{1, 0, "back"}, {2, 5, "back2"}, {3, 7, "back3"}, {4, 12, "back4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TRulesHost host;
        GameState.Stage = c.Stage;
        host.DXTimer1().Fire();
        const TPictureCollectionItem& image = host.DXImageList1().ImageAt(c.ImageIndex);
        EXPECT_EQ(image.Name, c.Name);
        // Row 420 lies below every actor at its start.
        for (int x : {0, 300, 631})
            EXPECT_EQ(host.DXDraw1().Surface()->Pixel32(x, 420), PixelOf(image.Picture.ColourAt(x, 420))) << x;
    }
}

// The icon at (W - 80, 10) and the number at (W - 40, 10), 35 px high, red,
// without a box, W the outer width: the top right of a frame matches the
// same drawing made by hand on a fresh surface and a fresh canvas.
TEST(RulesTest, CounterIsDrawnFortyPixelsInFromTheOuterWidth) {
    struct Case {
        int Width;
        int8_t Eaten;
    };
    for (const Case c : {Case{640, 8}, Case{600, 17}, Case{640, -128}}) {
        SCOPED_TRACE(c.Width);
        TRulesHost host(Bounds(0, 0, c.Width, 480));
        GameState.WormsEaten = c.Eaten;
        host.Tick();
        const TDirectDrawSurface& frame = *host.DXDraw1().Surface();

        TDirectDrawSurface want(frame.Width(), frame.Height(), 32);
        host.DXImageList1().ImageAt(0).DrawImage(&want, 0, 0, 0);
        host.DXImageList1().ImageAt(9).DrawImage(&want, c.Width - 80, 10, 0);
        TGlyphCanvas canvas(CounterFace());
        canvas.Attach(want);
        canvas.Font.Height = 35;
        canvas.Font.Color = clRed;
        canvas.Brush.Style = bsClear;
        canvas.TextOut(c.Width - 40, 10, std::to_string(int{c.Eaten}));
        canvas.Release();
        canvas.Detach();

        // Above the spiders and right of the bird at its start.
        int wrong = 0;
        for (int y = 0; y < 70; ++y)
            for (int x = 110; x < frame.Width(); ++x)
                if ((frame.Pixel32(x, y) & 0xFFFFFF) != (want.Pixel32(x, y) & 0xFFFFFF)) ++wrong;
        EXPECT_EQ(wrong, 0);
    }
}

TEST(RulesTest, CounterShowsTheCountAtTheStartOfTheTick) {
    // A worm eaten in this tick counts on screen from the next frame on:
    // the frame of the eating shows what the frame before showed.
    TRulesHost host;
    GameState.WormsEaten = 3;
    host.Tick();
    const TDirectDrawSurface& frame = *host.DXDraw1().Surface();
    std::vector<uint32_t> before;
    for (int y = 10; y < 50; ++y)
        for (int x = 600; x < 632; ++x) before.push_back(frame.Pixel32(x, y));
    GameState.Worm1->X = 200;
    GameState.Bird->X = 171;
    GameState.Bird->Y = GameState.Worm1->Y - 28;
    EXPECT_EQ(host.Tick().Game.WormsEaten, 4);
    std::vector<uint32_t> after;
    for (int y = 10; y < 50; ++y)
        for (int x = 600; x < 632; ++x) after.push_back(frame.Pixel32(x, y));
    EXPECT_EQ(after, before);

    host.Tick();
    std::vector<uint32_t> next;
    for (int y = 10; y < 50; ++y)
        for (int x = 600; x < 632; ++x) next.push_back(frame.Pixel32(x, y));
    EXPECT_NE(next, before);
}

}  // namespace
}  // namespace plumora::test
