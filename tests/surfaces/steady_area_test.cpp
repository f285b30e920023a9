// A part of the frame that is drawn anew each time but goes out only when
// it looks different, and the cut it takes out of a frame's changes.
#include "steady_area.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "surface.h"

namespace plumora {
namespace {

bool Inside(int x, int y, const TRect& r) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

// How many of the rectangles hold the pixel.
int CoverOf(const TSurfaceChanges& c, int x, int y) {
    int n = 0;
    for (const TRect& r : c.Rects()) n += Inside(x, y, r) ? 1 : 0;
    return n;
}

TEST(SurfaceChangesRemove, CutsOutExactlyTheRectangleAndNothingElse) {
    const TRect cut = Bounds(20, 10, 30, 20);
    struct Case {
        const char* name;
        std::vector<TRect> changed;
    };
    const Case cases[] = {
        {"apart", {Bounds(0, 0, 10, 10)}},
        {"touching its edge", {Bounds(50, 10, 10, 20)}},
        {"inside it", {Bounds(25, 15, 5, 5)}},
        {"around it", {Bounds(0, 0, 80, 50)}},
        {"over its left edge", {Bounds(10, 12, 20, 5)}},
        {"over a corner", {Bounds(40, 25, 30, 20)}},
        {"across it", {Bounds(0, 18, 80, 4)}},
        {"down through it", {Bounds(30, 0, 4, 50)}},
        {"a sprite merged with it", {Bounds(20, 10, 30, 20), Bounds(45, 28, 30, 30)}},
        {"several", {Bounds(0, 0, 22, 12), Bounds(48, 0, 10, 60), Bounds(60, 40, 5, 5)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSurfaceChanges changes;
        for (const TRect& r : c.changed) changes.Add(r);
        const TSurfaceChanges before = changes;
        changes.Remove(cut);
        EXPECT_FALSE(changes.All());
        EXPECT_FALSE(changes.Meets(cut));
        for (int y = 0; y < 70; ++y)
            for (int x = 0; x < 90; ++x) {
                const bool want = CoverOf(before, x, y) > 0 && !Inside(x, y, cut);
                ASSERT_EQ(CoverOf(changes, x, y) > 0, want) << "pixel " << x << ", " << y;
            }
        for (const TRect& r : changes.Rects()) EXPECT_TRUE(r.Width() > 0 && r.Height() > 0);
    }
}

TEST(SurfaceChangesRemove, AChangeOfTheWholeSurfaceStaysWhole) {
    TSurfaceChanges changes;
    changes.AddAll();
    changes.Remove(Bounds(0, 0, 10, 10));
    EXPECT_TRUE(changes.All());
    EXPECT_TRUE(changes.Meets(Bounds(5, 5, 1, 1)));
}

// A 64 x 48 surface whose frames are drawn and presented by hand, with a
// steady part at (40, 4) of 20 x 10 (a counter in its corner).
class SteadyAreaTest : public ::testing::Test {
protected:
    SteadyAreaTest() { Steady.SetArea(Part); }

    // Writes `pixel` over r as drawing that reports what it covers.
    void Draw(const TRect& r, uint32_t pixel) {
        Surface.MarkDrawn(r);
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) Surface.DrawRow32(y)[x] = pixel;
    }
    // The frame the viewer gets.
    TSurfaceChanges Present(bool leaveOut = true) {
        return Steady.Present(std::as_const(Surface), Surface.TakeChanges(), leaveOut);
    }
    // A frame as the tick draws one: the backdrop over the part (and a
    // sprite elsewhere), then the counter.
    TSurfaceChanges Frame(uint32_t counter, bool leaveOut = true) {
        Draw(Part, 0x102030);
        Draw(Bounds(2, 30, 8, 8), 0x404040);
        Draw(Bounds(44, 6, 8, 4), counter);
        return Present(leaveOut);
    }

    const TRect Part = Bounds(40, 4, 20, 10);
    TDirectDrawSurface Surface{64, 48};
    TSteadyArea Steady;
};

TEST_F(SteadyAreaTest, TheFirstFrameGoesOutWholeAndThePartOnlyWhenItLooksDifferent) {
    EXPECT_TRUE(Frame(0xFF0000).All()) << "a new surface goes out whole";

    TSurfaceChanges same = Frame(0xFF0000);
    EXPECT_FALSE(same.Meets(Part)) << "drawn again as it was";
    EXPECT_TRUE(same.Meets(Bounds(2, 30, 8, 8))) << "the rest goes out as drawn";

    EXPECT_TRUE(Frame(0xFF0001).Meets(Part)) << "another count";
    EXPECT_FALSE(Frame(0xFF0001).Meets(Part)) << "and the same again";

    // One pixel in the part's last row and column, as a sprite's edge.
    Draw(Part, 0x102030);
    Draw(Bounds(44, 6, 8, 4), 0xFF0001);
    Draw(Bounds(59, 13, 1, 1), 0x00FF00);
    EXPECT_TRUE(Present().Meets(Part)) << "a sprite over the part";
    // The sprite gone: what the viewer shows there is what it left.
    EXPECT_TRUE(Frame(0xFF0001).Meets(Part)) << "the sprite gone";
    EXPECT_FALSE(Frame(0xFF0001).Meets(Part));

    // Nothing drawn there in a frame: nothing goes out there.
    Draw(Bounds(2, 30, 8, 8), 0x404040);
    EXPECT_FALSE(Present().Meets(Part));
    EXPECT_FALSE(Frame(0xFF0001).Meets(Part));
}

TEST_F(SteadyAreaTest, MovedThePartGoesOutOnceFromItsNewPlace) {
    Frame(0xFF0000);
    Frame(0xFF0000);
    Steady.SetArea(Bounds(38, 4, 20, 10));
    EXPECT_TRUE(Frame(0xFF0000).Meets(Bounds(38, 4, 20, 10)));
    EXPECT_FALSE(Frame(0xFF0000).Meets(Bounds(38, 4, 20, 10)));
}

TEST_F(SteadyAreaTest, LeftInItGoesOutWithEveryFrame) {
    Frame(0xFF0000);
    EXPECT_TRUE(Frame(0xFF0000, false).Meets(Part));
    EXPECT_TRUE(Frame(0xFF0000, false).Meets(Part));
    EXPECT_FALSE(Frame(0xFF0000).Meets(Part)) << "and left out again";
}

TEST_F(SteadyAreaTest, APartOverTheEdgeCountsWhereItIsOnTheSurface) {
    Steady.SetArea(Bounds(50, 40, 40, 40));
    Frame(0xFF0000);
    Draw(Bounds(50, 40, 14, 8), 0x777777);
    EXPECT_TRUE(Present().Meets(Bounds(50, 40, 14, 8)));
    Draw(Bounds(50, 40, 14, 8), 0x777777);
    EXPECT_FALSE(Present().Meets(Bounds(50, 40, 14, 8)));
}

TEST(SteadyArea, WithoutAPartOnAThirtyTwoBitSurfaceTheChangesGoOutAsTheyAre) {
    struct Case {
        const char* name;
        int bitCount;
        TRect part;
    };
    const Case cases[] = {
        {"16-bit surface", 16, Bounds(0, 0, 8, 8)},
        {"no part", 32, TRect{}},
        {"a part off the surface", 32, Bounds(100, 100, 8, 8)},
        {"a part partly off the surface", 32, Bounds(4, -20, 8, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDirectDrawSurface surface(32, 32, c.bitCount);
        TSteadyArea steady;
        steady.SetArea(c.part);
        EXPECT_TRUE(steady.Present(std::as_const(surface), surface.TakeChanges()).All());
        // Marked as drawn over, the same pixels as before: they go out.
        for (int frame = 0; frame < 3; ++frame) {
            surface.MarkDrawn(Bounds(0, 0, 8, 8));
            EXPECT_TRUE(steady.Present(std::as_const(surface), surface.TakeChanges()).Meets(Bounds(0, 0, 8, 8)));
        }
    }
}

}  // namespace
}  // namespace plumora
