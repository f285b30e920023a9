/*
 * Checks a surface's memory layout and its locking: row pitch and filled bytes at four depths, a
 * refused depth, and which rectangles can be locked. The lock cases share one surface, so each
 * successful lock must be released before the next case runs.
 */
#include "surface.h"

#include <gtest/gtest.h>

namespace plumora {
namespace {

TEST(SurfaceTest, RowsArePaddedToFourBytesAtEveryDepth) {
    struct Case {
        const char* name;
        // The pitch is the row's bytes rounded up to a multiple of 4: 3 pixels of 24 bits take 9
        // bytes, so 12.
        int width, bitCount, pitch;
    } cases[] = {
        {"8-bit, 3 wide", 3, 8, 4},
        {"16-bit, 3 wide", 3, 16, 8},
        {"24-bit, 3 wide", 3, 24, 12},
        {"32-bit, 3 wide", 3, 32, 12},
        {"24-bit, 1 wide", 1, 24, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDirectDrawSurface s(c.width, 2, c.bitCount);
        EXPECT_EQ(s.Pitch(), c.pitch);
        // Bytes are stored lowest first: 24-bit pixels read EF CD AB, 8-bit ones keep only EF.
        s.Fill(0x00ABCDEF);
        // Every pixel of every row holds the value in its low BitCount bits.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < c.width; ++x)
                for (int b = 0; b < c.bitCount / 8; ++b)
                    EXPECT_EQ(s.Row(y)[x * (c.bitCount / 8) + b], uint8_t(0x00ABCDEF >> (8 * b)));
    }
}

TEST(SurfaceTest, UnsupportedDepthIsRefused) {
    EXPECT_THROW(TDirectDrawSurface(4, 4, 12), std::invalid_argument);
}

TEST(SurfaceTest, LockOpensOnlyRectanglesInsideTheSurfaceAndOnlyOnce) {
    TDirectDrawSurface s(10, 6, 32);
    s.TransparentKey = 0x00FFFFFF;
    // Right and Bottom are exclusive, so {0, 0, 10, 6} covers the whole 10x6 surface.
    struct Case {
        const char* name;
        TRect r;
        bool ok;
    } cases[] = {
        {"whole surface", {0, 0, 10, 6}, true},
        {"inner rectangle", {2, 1, 5, 4}, true},
        {"empty at the far corner", {10, 6, 10, 6}, true},
        {"left of the surface", {-1, 0, 4, 4}, false},
        {"above the surface", {0, -1, 4, 4}, false},
        {"past the right edge", {5, 0, 11, 4}, false},
        {"past the bottom edge", {0, 3, 4, 7}, false},
        {"inverted", {5, 3, 4, 4}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLockedPixels locked;
        ASSERT_EQ(s.LockPixels(c.r, locked), c.ok);
        EXPECT_EQ(s.IsLocked(), c.ok);
        // A refused lock leaves the surface unlocked, so there is nothing to release.
        if (!c.ok) continue;
        // For the inner rectangle this is 1 * 40 + 2 * 4 = 48 bytes in.
        EXPECT_EQ(locked.Top, s.Bits() + c.r.Top * s.Pitch() + c.r.Left * 4);
        EXPECT_EQ(locked.Pitch, s.Pitch());
        EXPECT_EQ(locked.BitCount, 32);
        EXPECT_EQ(locked.TransparentKey, 0x00FFFFFFu);
        TLockedPixels again;
        EXPECT_FALSE(s.LockPixels(c.r, again)) << "a second lock while open";
        s.UnlockPixels();
        EXPECT_FALSE(s.IsLocked());
    }
}

}  // namespace
}  // namespace plumora
