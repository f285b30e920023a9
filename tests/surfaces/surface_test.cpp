#include "surface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#ifndef __EMSCRIPTEN__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace plumora {
namespace {

TEST(SurfaceTest, RowsArePaddedToFourBytesAtEveryDepth) {
    struct Case {
        const char* name;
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
        if (!c.ok) continue;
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

// A flipping surface's pixels lie in memory another process maps (the X
// server reads the presented frames there): a mapping of its own, through
// the memory's descriptor, sees every presented frame at the offset the
// surface names, frame after frame as the two blocks take turns. (The
// browser build has no such memory: there the offset is checked in the
// memory itself.) Ending the flipping keeps the picture in plain memory,
// with no shared pixels.
TEST(SurfaceTest, AFlippingSurfacesPresentedPixelsLieInSharedMemoryWhereItSays) {
    TDirectDrawSurface s(37, 11, 32);  // rows of 148 bytes: the blocks start on no page boundary
    EXPECT_EQ(s.SharedPixels().Memory, nullptr) << "not flipping: plain memory";
    s.SetFlipping(true);
    const TSharedPixels shared = s.SharedPixels();
    ASSERT_NE(shared.Memory, nullptr);
    const size_t size = shared.Memory->Size();
    const uint8_t* other = shared.Memory->Data();
#ifndef __EMSCRIPTEN__
    ASSERT_TRUE(shared.Memory->Shareable());
    const int handle = shared.Memory->NewHandle();
    ASSERT_GE(handle, 0);
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_SHARED, handle, 0);
    close(handle);
    ASSERT_NE(mapped, MAP_FAILED);
    other = static_cast<const uint8_t*>(mapped);
#endif
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE(frame);
        s.MarkDrawn(Bounds(frame, 2, 9, 5));
        for (int y = 2; y < 7; ++y)
            for (int x = frame; x < frame + 9; ++x) s.DrawRow32(y)[x] = uint32_t(frame * 1000 + y * 37 + x);
        s.TakeChanges();
        const TSharedPixels now = s.SharedPixels();
        ASSERT_EQ(now.Memory, shared.Memory);
        ASSERT_LE(now.Offset + size_t(s.Pitch()) * 11, size);
        for (int y = 0; y < 11; ++y)
            ASSERT_EQ(std::memcmp(other + now.Offset + size_t(y) * size_t(s.Pitch()), std::as_const(s).Row(y), size_t(s.Pitch())), 0)
                << "row " << y;
    }
#ifndef __EMSCRIPTEN__
    munmap(mapped, size);
#endif
    const uint32_t kept = s.Pixel32(6, 4);
    s.SetFlipping(false);
    EXPECT_EQ(s.SharedPixels().Memory, nullptr);
    EXPECT_EQ(s.Pixel32(6, 4), kept);
}

}  // namespace
}  // namespace plumora
