// The bird's edges, stage changes, clamps and input on the windowless host.
#include <string>

#include "rules_fixture.h"

namespace plumora::test {
namespace {

using BirdTest = RulesFixture;

// One tick from a given place: the bird starts at X on Stage, Keys are held, and the Want fields
// describe the state after that tick.
struct EdgeCase {
    const char* Name;
    uint8_t Stage;
    double X;
    unsigned Keys;
    double WantX;
    uint8_t WantStage;
    size_t WantCursorMoves;  // since the new game
};

// The edge is tested after the step of 3. From 549 a step right gives 552, past 551, so the bird
// enters the next stage at 0; from 547 it gives 550 and the bird stays. From 2 a step left gives
// -1, which on stage 2 leads back to stage 1 at 500. The cursor moves only on a right crossing,
// also on stage 4, where the stage number stays the same.
TEST_F(BirdTest, EdgesChangeTheStage) {
    // With the 90 px bird the right edge is X >= 551, the left edge X <= -1.
    const EdgeCase cases[] = {
        {"right edge of stage 1 leads to stage 2", 1, 549, Key::Right, 0, 2, 1},
        {"right edge of stage 2 leads to stage 3", 2, 549, Key::Right, 0, 3, 1},
        {"right edge of stage 3 leads to stage 4", 3, 549, Key::Right, 0, 4, 1},
        {"right edge of stage 4 comes back in on stage 4", 4, 549, Key::Right, 0, 4, 1},
        {"exactly on the right edge crosses", 1, 551, Key::None, 0, 2, 1},
        {"moving onto the right edge crosses", 1, 548, Key::Right, 0, 2, 1},
        {"a hair short of the right edge stays", 1, 550.9, Key::None, 550.9, 1, 0},
        {"one short of the right edge stays", 1, 547, Key::Right, 550, 1, 0},
        {"left edge of stage 1 holds the bird", 1, 1, Key::Left, 0, 1, 0},
        {"exactly on the left edge of stage 1 is put at 0", 1, -1, Key::None, 0, 1, 0},
        {"left edge of stage 3 leads back to stage 2 at 500", 3, 2, Key::Left, 500, 2, 0},
        {"left edge of stage 2 leads back to stage 1 at 500", 2, 2, Key::Left, 500, 1, 0},
        {"left edge of stage 4 leads back to stage 3 at 500", 4, -1, Key::None, 500, 3, 0},
        {"a hair short of the left edge stays", 2, -0.9, Key::None, -0.9, 2, 0},
        {"X 3 moving left reaches 0 and stays", 3, 3, Key::Left, 0, 3, 0},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        StartNewGame();
        // Counted after StartNewGame, so that only moves made by the tick itself enter the
        // difference.
        const size_t cursorMoves = Host.CursorMoves.size();
        G.Stage = c.Stage;
        G.Bird->X = c.X;
        // Far from both vertical limits, so that Y must come out of the tick unchanged.
        G.Bird->Y = 10;
        const TFrame f = Tick(c.Keys);
        EXPECT_EQ(f.Bird.X, c.WantX);
        EXPECT_EQ(f.Game.Stage, c.WantStage);
        EXPECT_EQ(f.Bird.Y, 10);
        EXPECT_EQ(Host.CursorMoves.size() - cursorMoves, c.WantCursorMoves);
    }
}

struct ClampCase {
    const char* Name;
    double Y;
    unsigned Keys;
    double WantY;
};

// The limit and the resting place differ by one. From 340 a step down gives 343, which is on the
// edge and put back to 342, while 339 reaches 342 without any correction. A Y of 342.9 is left
// alone although it lies beyond 342, since only 343 and more is corrected.
TEST_F(BirdTest, StaysInsideThePlayAreaVertically) {
    // With the 88 px bird the bottom edge is Y >= 343 (put at 342), the top Y <= -1.
    const ClampCase cases[] = {
        {"Y 340 moving down stops at 342, not 343", 340, Key::Down, 342},
        {"Y 339 moving down reaches 342 exactly", 339, Key::Down, 342},
        {"Y 338 moving down reaches 341", 338, Key::Down, 341},
        {"exactly on the bottom edge is put at 342", 343, Key::None, 342},
        {"a hair above the bottom edge stays", 342.9, Key::None, 342.9},
        {"Y 1 moving up stops at 0", 1, Key::Up, 0},
        {"Y 2 moving up reaches -1 and is put at 0", 2, Key::Up, 0},
        {"Y 3 moving up reaches 0", 3, Key::Up, 0},
        {"a hair below the top edge stays", -0.9, Key::None, -0.9},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Clear of the tigers and the worms at the bottom, and of the spiders.
        StartNewGame();
        G.Bird->X = 280;
        G.Bird->Y = c.Y;
        G.Tiger1->X = -100;
        const TFrame f = Tick(c.Keys);
        EXPECT_EQ(f.Bird.Y, c.WantY);
        // Also shows that the bird met nobody: a lost game would have put it back at X 10.
        EXPECT_EQ(f.Bird.X, 280);
    }
}

TEST_F(BirdTest, EachKeyMovesThreePixels) {
    struct Case {
        const char* Name;
        unsigned Keys;
        double WantX, WantY;
        const char* Picture;
    };
    const Case cases[] = {
        {"left", Key::Left, 197, 100, "ptak2"},  {"right", Key::Right, 203, 100, "ptak"},
        {"up", Key::Up, 200, 97, "ptak"},        {"down", Key::Down, 200, 103, "ptak"},
        {"up and left", Key::Up | Key::Left, 197, 97, "ptak2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StartNewGame();
        // Up and down leave the picture as it was, so each case needs a known one to start from.
        // With ptak set, the left cases must change it and the vertical ones must keep it.
        G.Bird->Picture = &Host.DXImageList1().FindImage("ptak");
        G.Bird->X = 200;
        G.Bird->Y = 100;
        const TFrame f = Tick(c.Keys);
        EXPECT_EQ(f.Bird.X, c.WantX);
        EXPECT_EQ(f.Bird.Y, c.WantY);
        EXPECT_EQ(f.Bird.Picture, c.Picture);
    }
}

// The first tick moves the bird from 200 to 197 and turns it to ptak2. In the second, -3 and +3
// leave X at 197, yet the picture goes back to ptak, so right decides the facing when both are
// held.
TEST_F(BirdTest, LeftAndRightTogetherCancelAndFaceRight) {
    G.Bird->X = 200;
    EXPECT_EQ(Tick(Key::Left).Bird.Picture, "ptak2");
    const TFrame f = Tick(Key::Left | Key::Right);
    EXPECT_EQ(f.Bird.X, 197);
    EXPECT_EQ(f.Bird.Picture, "ptak");

    // Up and down cancel in the same way; Y is still the 10 it had at the start of the game.
    const TFrame upDown = Tick(Key::Up | Key::Down);
    EXPECT_EQ(upDown.Bird.Y, 10);
    EXPECT_EQ(upDown.Bird.X, 197);
}

TEST_F(BirdTest, KeepsItsPictureWithoutHorizontalInput) {
    Tick(Key::Left);
    EXPECT_EQ(Tick(Key::Up).Bird.Picture, "ptak2");
}

TEST_F(BirdTest, CrossesStageOneOnThe184thTickFromTheLeftEdge) {
    // 3 px per tick from X 0 reaches 549 after 183 ticks; the 184th crosses.
    G.Bird->X = 0;
    // The frames count from 0, so frames[182] is the state after the 183rd tick: 183 * 3 = 549,
    // still short of 551.
    const auto frames = Ticks(184, Key::Right);
    EXPECT_EQ(frames[182].Game.Stage, 1);
    EXPECT_EQ(frames[182].Bird.X, 549);
    EXPECT_EQ(frames[183].Game.Stage, 2);
    EXPECT_EQ(frames[183].Bird.X, 0);
}

}  // namespace
}  // namespace plumora::test
