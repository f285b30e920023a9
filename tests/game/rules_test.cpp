// The rules on the game's components without a window: the window services
// they call, and what a frame draws.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/bird.h"
#include "game/dropping.h"
#include "game/spiders.h"
#include "game/star.h"
#include "game/tigers.h"
#include "game/engine.h"
#include "game/game_handlers.h"
#include "game/worms.h"
#include "rules_host.h"
#include "shell/platform/surface.h"

namespace plumora::test {
namespace {

bool HasPureRed(const TDirectDrawSurface& s, int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if ((s.Pixel32(x, y) & 0xFFFFFF) == PixelOf(clRed)) return true;  // the top byte is no colour
    return false;
}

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
    EXPECT_EQ(surface.Pixel32(10, 10), PixelOf(back.ColorAt(0, 0)));
    EXPECT_EQ(surface.Pixel32(300, 200), PixelOf(back.ColorAt(290, 190)));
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
            EXPECT_EQ(host.DXDraw1().Surface()->Pixel32(x, 420), PixelOf(image.Picture.ColorAt(x, 420))) << x;
    }
}

TEST(RulesTest, CounterIsDrawnFortyPixelsInFromTheOuterWidth) {
    for (int width : {640, 600}) {
        SCOPED_TRACE(width);
        TRulesHost host(Bounds(0, 0, width, 480));
        GameState.WormsEaten = 8;
        host.DXTimer1().Fire();
        const TDirectDrawSurface& s = *host.DXDraw1().Surface();
        EXPECT_TRUE(HasPureRed(s, width - 40, 10, std::min(width - 40 + 30, 632), 45));
        EXPECT_FALSE(HasPureRed(s, 0, 0, width - 40, 431));
    }
}

}  // namespace
}  // namespace plumora::test
