#include "glyph_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

namespace plumora::assetgen {
namespace {

// A rectangle as a contour of on-curve points, corners in font units; the
// winding runs one way or the other.
Contour Rectangle(int left, int bottom, int right, int top, bool clockwise = true) {
    Contour c{{left, bottom}, {left, top}, {right, top}, {right, bottom}};
    if (!clockwise) std::reverse(c.begin(), c.end());
    return c;
}

CoverageBitmap Draw(const std::vector<Contour>& outline, GlyphPlacement placement = {1, 1, 20}) {
    return RasteriseEdges(FlattenOutline(outline, placement));
}

uint8_t At(const CoverageBitmap& b, int x, int y) {
    return b.Coverage[size_t(y - b.Top) * size_t(b.Width) + size_t(x - b.Left)];
}

int64_t Ink(const CoverageBitmap& b) { return std::accumulate(b.Coverage.begin(), b.Coverage.end(), int64_t{0}); }

TEST(GlyphRasterTest, RoundedQuotientTakesHalvesAwayFromZero) {
    struct Case {
        int64_t N, D, Want;
    } cases[] = {{5, 2, 3}, {-5, 2, -3}, {7, 2, 4}, {1, 3, 0}, {2, 3, 1}, {-2, 3, -1}, {-1, 3, 0}, {0, 7, 0},
                 {1000001, 1000000, 1}};
    for (const Case& c : cases) EXPECT_EQ(RoundedQuotient(c.N, c.D), c.Want) << c.N << " / " << c.D;
}

TEST(GlyphRasterTest, ARectangleOnWholePixelsCoversThemFully) {
    // Font y points up: units 8..11 above a baseline at row 20 are rows 9..11.
    const CoverageBitmap b = Draw({Rectangle(3, 9, 7, 12)});
    EXPECT_EQ(b.Left, 3);
    EXPECT_EQ(b.Top, 8);
    EXPECT_EQ(b.Width, 4);
    EXPECT_EQ(b.Height, 3);
    EXPECT_TRUE(std::all_of(b.Coverage.begin(), b.Coverage.end(), [](uint8_t a) { return a == 255; }));
}

TEST(GlyphRasterTest, EdgesThroughPixelsCoverTheirShare) {
    // Half a unit per pixel's worth: units 1..5 across are pixels 0.5..2.5.
    const CoverageBitmap half = Draw({Rectangle(1, 0, 5, 4)}, {1, 2, 4});
    ASSERT_EQ(half.Width, 3);
    ASSERT_EQ(half.Height, 2);
    EXPECT_EQ(half.Coverage, (std::vector<uint8_t>{128, 255, 128, 128, 255, 128}));
    // A quarter pixel on each side, and an edge at a quarter down.
    const CoverageBitmap quarter = Draw({Rectangle(1, 0, 7, 7)}, {1, 4, 2});
    ASSERT_EQ(quarter.Width, 2);
    ASSERT_EQ(quarter.Height, 2);
    EXPECT_EQ(At(quarter, 0, 0), 143) << "3/4 across times 3/4 down of 255";
    EXPECT_EQ(At(quarter, 1, 1), 191) << "3/4 across, all the way down";
}

// Non-zero winding: contours turning the same way add up to inside, a
// contour turning the other way inside another cuts a hole.
TEST(GlyphRasterTest, CoverageFollowsTheNonZeroWindingRule) {
    const CoverageBitmap nested = Draw({Rectangle(0, 0, 10, 10), Rectangle(3, 3, 7, 7)});
    EXPECT_EQ(At(nested, 5, 15), 255) << "inside both, turning the same way";
    const CoverageBitmap hole = Draw({Rectangle(0, 0, 10, 10), Rectangle(3, 3, 7, 7, false)});
    EXPECT_EQ(At(hole, 5, 15), 0) << "the inner contour turns back";
    EXPECT_EQ(At(hole, 1, 15), 255);
    EXPECT_EQ(Ink(hole), 255 * (100 - 16));

    const CoverageBitmap overlapping = Draw({Rectangle(0, 0, 6, 4), Rectangle(3, 0, 9, 4)});
    EXPECT_EQ(overlapping.Width, 9);
    EXPECT_EQ(Ink(overlapping), 255 * 9 * 4) << "the overlap counts once";
}

// A round shape of four quadratic arcs, r = 10 px: from (r, 0) round the
// control point (r, r) to (0, r), and so on. Each quadrant holds the
// triangle under the chord (r^2 / 2) and the parabolic segment over it (2/3
// of the triangle beyond it, r^2 / 3): 10 r^2 / 3 in all.
TEST(GlyphRasterTest, CurvesAreFlattenedCloseToTheirArea) {
    const int r = 10;
    const Contour onFirst{{r, 0},   {r, r, false},   {0, r},  {-r, r, false},
                          {-r, 0},  {-r, -r, false}, {0, -r}, {r, -r, false}};
    const CoverageBitmap b = Draw({onFirst}, {1, 1, 12});
    const double area = double(Ink(b)) / 255.0, want = 10.0 * r * r / 3.0;
    EXPECT_NEAR(area, want, want * 0.003);
    EXPECT_EQ(b.Width, 2 * r);
    EXPECT_EQ(b.Height, 2 * r);

    // The same shape written as the font may: starting on a control point,
    // or with control points only and the on-curve points between them
    // implied.
    const Contour offFirst{{r, r, false},   {0, r},  {-r, r, false}, {-r, 0},
                           {-r, -r, false}, {0, -r}, {r, -r, false}, {r, 0}};
    const Contour controlsOnly{{r, r, false}, {-r, r, false}, {-r, -r, false}, {r, -r, false}};
    EXPECT_EQ(Draw({offFirst}, {1, 1, 12}).Coverage, b.Coverage);
    EXPECT_EQ(Draw({controlsOnly}, {1, 1, 12}).Coverage, b.Coverage);
}

TEST(GlyphRasterTest, AnOutlineWithoutAreaGivesAnEmptyBitmap) {
    for (const std::vector<Contour>& outline :
         {std::vector<Contour>{}, {Contour{{0, 0}, {5, 0}}}, {Contour{{0, 0}, {5, 0}, {9, 0}}}}) {
        const CoverageBitmap b = Draw(outline);
        EXPECT_EQ(b.Width, 0);
        EXPECT_EQ(b.Height, 0);
        EXPECT_TRUE(b.Coverage.empty());
    }
}

}  // namespace
}  // namespace plumora::assetgen
