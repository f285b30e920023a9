// Properties of the drawings that the game relies on: the mirrored and
// flipped strips, clean edges for the pixel-precise collision, one shared
// palette, real animation, and backgrounds that leave the counter readable.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dropping_contrast.h"
#include "loaded_catalogue.h"

namespace plumora {
namespace {

using Art = LoadedCatalogue;

bool IsKey(const TPictureCollectionItem& item, int x, int y) {
    return item.Picture.ColourAt(x, y) == item.TransparentColor;
}

TEST_F(Art, EachBirdPatternFacingLeftMirrorsTheSamePatternFacingRight) {
    const TDib& right = Item("ptak").Picture;
    const TDib& left = Item("ptak2").Picture;
    for (int p = 0; p < 3; ++p)
        for (int y = 0; y < 88; ++y)
            for (int x = 0; x < 90; ++x)
                ASSERT_EQ(left.ColourAt(p * 90 + x, y), right.ColourAt(p * 90 + 89 - x, y))
                    << "pattern " << p << " at " << x << "," << y;
}

TEST_F(Art, TheLeftWormIsTheWholeRightWormStripMirrored) {
    const TDib& right = Item("worm").Picture;
    const TDib& left = Item("worm2").Picture;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 96; ++x) ASSERT_EQ(left.ColourAt(x, y), right.ColourAt(95 - x, y)) << x << "," << y;
    // So pattern i of "worm2" is pattern 2 - i of "worm", mirrored.
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(left.ColourAt(p * 32 + 5, 20), right.ColourAt((2 - p) * 32 + 26, 20)) << "pattern " << p;
}

// The head-down spider has the head-up spider's outline turned upside down
// (so both collide alike), but it is shaded anew: its light comes from above.
TEST_F(Art, TheHeadDownSpiderHasTheHeadUpOutlineTurnedUpsideDownAndIsLitFromAbove) {
    const TPictureCollectionItem& upItem = Item("spider");
    const TPictureCollectionItem& downItem = Item("spider2");
    const TDib& up = upItem.Picture;
    const TDib& down = downItem.Picture;
    EXPECT_EQ(up.Palette(), down.Palette());
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 80; ++x)
            ASSERT_EQ(IsKey(downItem, x, y), IsKey(upItem, x, 40 - y)) << x << "," << y;
    // The abdomen is the big round body: below the head in "spider", above it
    // in "spider2". Its upper half must be the brighter one in both.
    auto brightness = [](const TDib& d, int y0, int y1) {
        long sum = 0, n = 0;
        for (int p = 0; p < 2; ++p)
            for (int y = y0; y < y1; ++y)
                for (int x = p * 40 + 14; x < p * 40 + 26; ++x) {
                    const TColor c = d.ColourAt(x, y);
                    if (c == clWhite) continue;
                    sum += RedOf(c) + GreenOf(c) + BlueOf(c);
                    ++n;
                }
        return n ? double(sum) / double(n) : 0.0;
    };
    EXPECT_GT(brightness(up, 20, 28), brightness(up, 29, 37));
    EXPECT_GT(brightness(down, 4, 12), brightness(down, 13, 21));
}

// A spider's feet must show on the darkest scenes (the dusk sky, the night
// sea): each leg ends in a pale pixel, not in the outline.
TEST_F(Art, EverySpiderFootEndsInAPalePixel) {
    for (const char* name : {"spider", "spider2"}) {
        SCOPED_TRACE(name);
        const TDib& d = Item(name).Picture;
        int pale = 0;
        for (int y = 0; y < 41; ++y)
            for (int x = 0; x < 80; ++x) {
                const TColor c = d.ColourAt(x, y);
                if (std::abs(x % 40 - 20) < 9) continue;  // the body, eyes and mark
                if (c != clWhite && RedOf(c) + GreenOf(c) + BlueOf(c) > 3 * 140 && RedOf(c) > 2 * BlueOf(c)) ++pale;
            }
        EXPECT_GE(pale, 16);  // eight feet on each of the two patterns
    }
}

// Every figure pixel must be clearly not the transparent colour, or the
// pixel-precise collision would hit pixels the player reads as background.
TEST_F(Art, FigurePixelsAreFarFromTheTransparentColour) {
    constexpr int kMinDistanceSquared = 60 * 60;
    for (const char* name : {"ptak", "ptak2", "spider", "spider2", "lampa", "star", "tiger", "worm", "worm2"}) {
        SCOPED_TRACE(name);
        const TPictureCollectionItem& item = Item(name);
        int offenders = 0;
        for (int y = 0; y < item.Picture.Height(); ++y)
            for (int x = 0; x < item.Picture.Width(); ++x) {
                const TColor c = item.Picture.ColourAt(x, y);
                if (c != item.TransparentColor &&
                    ColourDistanceSquared(c, item.TransparentColor) < kMinDistanceSquared)
                    ++offenders;
            }
        EXPECT_EQ(offenders, 0);
    }
}

TEST_F(Art, ThePaletteHoldsTheTransparentColourOnceAndNothingCloseToIt) {
    for (const char* name : {"ptak", "ptak2", "spider", "spider2", "lampa", "star", "tiger", "worm", "worm2"}) {
        SCOPED_TRACE(name);
        const TPictureCollectionItem& item = Item(name);
        int keys = 0, near = 0;
        for (TColor c : item.Picture.Palette()) {
            if (c == item.TransparentColor) ++keys;
            else if (ColourDistanceSquared(c, item.TransparentColor) < 60 * 60 && c != clBlack) ++near;
        }
        EXPECT_EQ(keys, 1);
        EXPECT_EQ(near, 0);
    }
}

TEST_F(Art, TheEightBitSpritesShareOneColourTable) {
    const auto& palette = Item("ptak").Picture.Palette();
    for (const char* name : {"ptak2", "star", "tiger", "worm", "worm2"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Item(name).Picture.Palette(), palette);
    }
    // The spider's sixteen colours are taken from the same table.
    const std::set<TColor> shared(palette.begin(), palette.end());
    for (TColor c : Item("spider").Picture.Palette()) EXPECT_TRUE(shared.count(c)) << std::hex << c;
}

// Counts the figure pixels of pattern p.
int FigurePixels(const TPictureCollectionItem& item, int p) {
    const TRect r = item.PatternRect(p);
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) n += IsKey(item, x, y) ? 0 : 1;
    return n;
}

bool SamePattern(const TPictureCollectionItem& item, int a, int b) {
    const TRect ra = item.PatternRect(a), rb = item.PatternRect(b);
    for (int y = 0; y < ra.Height(); ++y)
        for (int x = 0; x < ra.Width(); ++x)
            if (item.Picture.ColourAt(ra.Left + x, ra.Top + y) != item.Picture.ColourAt(rb.Left + x, rb.Top + y))
                return false;
    return true;
}

TEST_F(Art, EveryPatternShowsAFigureAndConsecutivePatternsDiffer) {
    struct Case {
        const char* Name;
        double MinCover;  // share of the pattern the figure covers at least
    };
    for (const Case& c : {Case{"ptak", 0.18}, Case{"spider", 0.2}, Case{"lampa", 0.25}, Case{"star", 0.25},
                          Case{"tiger", 0.25}, Case{"worm", 0.15}}) {
        SCOPED_TRACE(c.Name);
        const TPictureCollectionItem& item = Item(c.Name);
        const int area = item.ImageWidth() * item.ImageHeight();
        for (int p = 0; p < item.PatternCount(); ++p) {
            EXPECT_GE(FigurePixels(item, p), int(c.MinCover * area)) << "pattern " << p;
            if (item.PatternCount() > 1) {
                EXPECT_FALSE(SamePattern(item, p, (p + 1) % item.PatternCount())) << p;
            }
        }
    }
}

// The figure must not be cut off by the pattern's edges (the walkers may
// stand on the bottom row).
TEST_F(Art, FiguresStayInsideTheirPatterns) {
    for (const char* name : {"ptak", "spider", "star", "tiger", "worm"}) {
        SCOPED_TRACE(name);
        const TPictureCollectionItem& item = Item(name);
        for (int p = 0; p < item.PatternCount(); ++p) {
            const TRect r = item.PatternRect(p);
            for (int y = r.Top; y < r.Bottom; ++y) {
                EXPECT_TRUE(IsKey(item, r.Left, y)) << "left edge, pattern " << p << " row " << y;
                EXPECT_TRUE(IsKey(item, r.Right - 1, y)) << "right edge, pattern " << p << " row " << y;
            }
            for (int x = r.Left; x < r.Right; ++x) EXPECT_TRUE(IsKey(item, x, r.Top)) << "top, pattern " << p;
        }
    }
}

// Counts the pinholes of pattern p: patches of at most 3 transparent pixels
// that no path of transparent pixels joins to the pattern's border, where
// strokes failed to meet. (A larger enclosed patch, such as the gap between
// two crossing legs, is meant.)
int Pinholes(const TPictureCollectionItem& item, int p) {
    const TRect r = item.PatternRect(p);
    const int w = r.Width(), h = r.Height();
    std::vector<char> outside(size_t(w) * size_t(h), 0);
    std::vector<std::pair<int, int>> todo;
    auto reach = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h || outside[size_t(y) * w + x] || !IsKey(item, r.Left + x, r.Top + y))
            return;
        outside[size_t(y) * w + x] = 1;
        todo.emplace_back(x, y);
    };
    for (int x = 0; x < w; ++x) reach(x, 0), reach(x, h - 1);
    for (int y = 0; y < h; ++y) reach(0, y), reach(w - 1, y);
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        reach(x + 1, y), reach(x - 1, y), reach(x, y + 1), reach(x, y - 1);
    }
    int holes = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!IsKey(item, r.Left + x, r.Top + y) || outside[size_t(y) * w + x]) continue;
            const size_t before = todo.size();
            int size = 0;
            reach(x, y);  // marks the enclosed patch as seen
            while (todo.size() > before) {
                const auto [px, py] = todo.back();
                todo.pop_back();
                ++size;
                reach(px + 1, py), reach(px - 1, py), reach(px, py + 1), reach(px, py - 1);
            }
            holes += size <= 3 ? 1 : 0;
        }
    return holes;
}

// A closed figure shows no background through it: a pinhole reads as a
// fault in the drawing (and is a gap in the collision mask).
TEST_F(Art, TheBirdStarTigerAndWormHaveNoPinholes) {
    for (const char* name : {"ptak", "ptak2", "star", "tiger", "worm", "worm2"}) {
        SCOPED_TRACE(name);
        const TPictureCollectionItem& item = Item(name);
        for (int p = 0; p < item.PatternCount(); ++p) EXPECT_EQ(Pinholes(item, p), 0) << "pattern " << p;
    }
}

// The worm counter (a red number and the worm icon) is drawn at the top right:
// that corner must be calm and far from red on every stage.
TEST_F(Art, TheTopRightCornerOfEveryBackgroundIsCalmAndKeepsRedReadable) {
    for (const char* name : {"back", "back2", "back3", "back4"}) {
        SCOPED_TRACE(name);
        const TDib& picture = Item(name).Picture;
        long sum[3] = {0, 0, 0};
        int count = 0;
        for (int y = 10; y < 46; ++y)
            for (int x = 550; x < 632; ++x) {
                const TColor c = picture.ColourAt(x, y);
                sum[0] += RedOf(c), sum[1] += GreenOf(c), sum[2] += BlueOf(c);
                ++count;
                ASSERT_GE(ColourDistanceSquared(c, clRed), 150 * 150) << x << "," << y;
            }
        const TColor mean = RGBColour(uint8_t(sum[0] / count), uint8_t(sum[1] / count), uint8_t(sum[2] / count));
        for (int y = 10; y < 46; ++y)
            for (int x = 550; x < 632; ++x)
                ASSERT_LT(ColourDistanceSquared(picture.ColourAt(x, y), mean), 45 * 45) << x << "," << y;
    }
}

TEST_F(Art, TheFourStagesAreDifferentScenes) {
    const char* names[4] = {"back", "back2", "back3", "back4"};
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) {
            const TDib& pa = Item(names[a]).Picture;
            const TDib& pb = Item(names[b]).Picture;
            int same = 0, total = 0;
            for (int y = 0; y < 431; y += 3)
                for (int x = 0; x < 632; x += 3, ++total)
                    same += ColourDistanceSquared(pa.ColourAt(x, y), pb.ColourAt(x, y)) < 30 * 30 ? 1 : 0;
            EXPECT_LT(same, total / 4) << names[a] << " and " << names[b];
        }
}

// Dithering belongs only where one shade turns into the next: most pixels
// of a scene share their colour with a neighbour. (A scene dithered all
// over has a quarter or more of its pixels standing alone.)
TEST_F(Art, FewBackgroundPixelsStandAlone) {
    for (const char* name : {"back", "back2", "back3", "back4"}) {
        SCOPED_TRACE(name);
        const TDib& d = Item(name).Picture;
        int isolated = 0, total = 0;
        for (int y = 1; y < 430; ++y)
            for (int x = 1; x < 631; ++x, ++total) {
                const TColor c = d.ColourAt(x, y);
                isolated += c != d.ColourAt(x - 1, y) && c != d.ColourAt(x + 1, y) && c != d.ColourAt(x, y - 1) &&
                            c != d.ColourAt(x, y + 1);
            }
        EXPECT_LT(isolated, total * 12 / 100);
    }
}

// The dropping is the player's only weapon and has one colour (one bit per
// pixel): it must show wherever it falls on every stage. Its edge reaches a
// contrast of 3 : 1 with the background over at least 90 % of it.
TEST_F(Art, TheDroppingShowsAgainstEveryStageWhereItFalls) {
    for (const char* name : {"back", "back2", "back3", "back4"}) {
        SCOPED_TRACE(name);
        const tools::EdgeContrast e = tools::DroppingContrast(Item("lampa"), Item(name).Picture);
        EXPECT_GE(e.AtLeast3, 0.90);
        EXPECT_GE(e.AtLeast1_5, 0.97);
    }
}

TEST_F(Art, Stage4IsDominatedByItsKeyBlue) {
    const TPictureCollectionItem& item = Item("back4");
    int nearKey = 0, total = 0;
    for (int y = 0; y < 431; ++y)
        for (int x = 0; x < 632; ++x, ++total)
            nearKey += ColourDistanceSquared(item.Picture.ColourAt(x, y), item.TransparentColor) < 48 * 48 ? 1 : 0;
    EXPECT_GT(nearKey, total / 3);
}

// The tiger walks 10 px per pattern. A paw on the ground must move back by
// exactly that inside the sprite from one pattern to the next, or it skates.
class TigerWalk : public LoadedCatalogue {
protected:
    struct Run {
        int Left, Right;
    };
    static constexpr int kStep = 10;

    // The stretches of figure pixels on the lowest row of pattern p.
    static std::vector<Run> GroundRuns(int p) {
        const TPictureCollectionItem& tiger = Item("tiger");
        const TRect r = tiger.PatternRect(p);
        std::vector<Run> runs;
        for (int x = r.Left; x < r.Right; ++x) {
            if (IsKey(tiger, x, r.Bottom - 1)) continue;
            if (!runs.empty() && runs.back().Right == x - r.Left - 1) runs.back().Right = x - r.Left;
            else runs.push_back(Run{x - r.Left, x - r.Left});
        }
        return runs;
    }
};

// Tiger2 plays patterns 1 to 15 over and over, Tiger1 all sixteen, so both
// 15 -> 1 and 15 -> 0 -> 1 must keep the planted paws still.
TEST_F(TigerWalk, APlantedPawStaysPutOnTheGroundThroughBothLoopsOfPatterns) {
    struct Loop {
        const char* Name;
        int First;
        int MinPlanted;  // paw-steps that must be found down
    };
    for (const Loop& loop : {Loop{"patterns 1 to 15", 1, 15}, Loop{"patterns 0 to 15", 0, 16}}) {
        SCOPED_TRACE(loop.Name);
        int planted = 0;
        for (int p = loop.First; p <= 15; ++p) {
            const int next = p == 15 ? loop.First : p + 1;
            const std::vector<Run> now = GroundRuns(p), later = GroundRuns(next);
            EXPECT_FALSE(now.empty()) << "pattern " << p << " has no paw on the ground";
            EXPECT_LE(now.size(), 3u) << "pattern " << p << " lifts no paw";
            for (const Run& a : now)
                for (const Run& b : later) {
                    // A run in the next pattern from 12 px behind to 2 px ahead of
                    // this one is this paw, still down: it must have moved back 10 px.
                    if (b.Right < a.Left - kStep - 2 || b.Left > a.Right + 2) continue;
                    ++planted;
                    EXPECT_NEAR(b.Left, a.Left - kStep, 1) << "patterns " << p << " to " << next;
                    EXPECT_NEAR(b.Right, a.Right - kStep, 1) << "patterns " << p << " to " << next;
                }
        }
        EXPECT_GE(planted, loop.MinPlanted);
    }
}

// On stage 3 the tigers cross the sand; they must not melt into it.
TEST_F(TigerWalk, TheTigerStandsOutFromTheSandOfStage3) {
    const TPictureCollectionItem& tiger = Item("tiger");
    const TDib& sand = Item("back3").Picture;
    double t[3] = {0, 0, 0}, g[3] = {0, 0, 0};
    long nt = 0, ng = 0;
    for (int y = 0; y < 56; ++y)
        for (int x = 0; x < tiger.Picture.Width(); ++x)
            if (!IsKey(tiger, x, y)) {
                const TColor c = tiger.Picture.ColourAt(x, y);
                t[0] += RedOf(c), t[1] += GreenOf(c), t[2] += BlueOf(c), ++nt;
            }
    for (int y = 340; y < 410; ++y)
        for (int x = 0; x < 632; ++x) {
            const TColor c = sand.ColourAt(x, y);
            g[0] += RedOf(c), g[1] += GreenOf(c), g[2] += BlueOf(c), ++ng;
        }
    const TColor tigerMean = RGBColour(uint8_t(t[0] / nt), uint8_t(t[1] / nt), uint8_t(t[2] / nt));
    const TColor sandMean = RGBColour(uint8_t(g[0] / ng), uint8_t(g[1] / ng), uint8_t(g[2] / ng));
    EXPECT_GE(ColourDistanceSquared(tigerMean, sandMean), 45 * 45) << std::hex << tigerMean << " on " << sandMean;
}

}  // namespace
}  // namespace plumora
