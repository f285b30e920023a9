/*
 * Checks the font parser against known figures of DejaVu Sans: its metrics, its character map and
 * advances, and its outlines, both simple and composite. Those tests share one parsed font, which
 * the fixture makes before the first of them and drops after the last. The refusal test stands
 * outside the fixture because it parses damaged copies of the file's bytes.
 */
#include "truetype.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

namespace plumora::assetgen {
namespace {

// A file that cannot be opened gives an empty vector, which the parser refuses like any other
// damaged font.
std::vector<uint8_t> FaceBytes() {
    std::ifstream in(PLUMORA_COUNTER_FONT, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DejaVuSansTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Font_ = std::make_unique<TrueTypeFont>(FaceBytes()); }
    static void TearDownTestSuite() { Font_.reset(); }
    // Valid only between the suite's set-up and tear-down. It is const because all tests of the
    // suite use the same font.
    static const TrueTypeFont& Font() { return *Font_; }

private:
    static inline std::unique_ptr<TrueTypeFont> Font_;
};

TEST_F(DejaVuSansTest, ReadsTheMetricsOfTheFace) {
    EXPECT_EQ(Font().UnitsPerEm(), 2048);
    EXPECT_EQ(Font().WinAscent(), 1901);
    EXPECT_EQ(Font().WinDescent(), 483);
    EXPECT_GT(Font().GlyphCount(), 5000);
}

TEST_F(DejaVuSansTest, MapsCharactersToGlyphsWithTheirAdvances) {
    // A set, so two digits mapped to the same glyph would leave fewer than ten entries.
    std::set<int> digits;
    for (char c = '0'; c <= '9'; ++c) {
        const int glyph = Font().GlyphIndex(uint8_t(c));
        EXPECT_GT(glyph, 0) << c;
        digits.insert(glyph);
        EXPECT_EQ(Font().AdvanceWidth(glyph), 1303) << "tabular figures";
    }
    EXPECT_EQ(digits.size(), 10u);
    EXPECT_EQ(Font().AdvanceWidth(Font().GlyphIndex(' ')), 651);
    EXPECT_EQ(Font().AdvanceWidth(Font().GlyphIndex('-')), 739);
    EXPECT_EQ(Font().GlyphIndex(0x1F600), 0) << "beyond the Basic Multilingual Plane";
    EXPECT_EQ(Font().GlyphIndex(0xFFFF), 0);
    // Glyphs are numbered from 0, so the count itself is the first index out of range.
    EXPECT_THROW(Font().AdvanceWidth(Font().GlyphCount()), std::runtime_error);
}

TEST_F(DejaVuSansTest, ReadsOutlinesWithTheirContours) {
    struct Case {
        char Character;
        // The outer edge plus one contour for each enclosed hole: the 8 has two holes and so three
        // contours, the 1 has none and so one.
        size_t Contours;
    } cases[] = {{' ', 0}, {'-', 1}, {'1', 1}, {'0', 2}, {'4', 2}, {'8', 3}};
    for (const Case& c : cases) {
        const std::vector<Contour> outline = Font().Outline(Font().GlyphIndex(uint8_t(c.Character)));
        EXPECT_EQ(outline.size(), c.Contours) << c.Character;
        for (const Contour& contour : outline) EXPECT_GE(contour.size(), 3u) << c.Character;
    }
    // The one: a flat foot on the baseline, as tall as a figure (1493 units).
    int bottom = 1 << 30, top = -(1 << 30);
    // The starting bounds lie far beyond the 16-bit coordinates of a font, so an outline without
    // points would fail both checks below.
    for (const Contour& contour : Font().Outline(Font().GlyphIndex('1')))
        for (const OutlinePoint& p : contour) {
            bottom = std::min(bottom, p.Y);
            top = std::max(top, p.Y);
        }
    EXPECT_EQ(bottom, 0);
    EXPECT_EQ(top, 1493);
}

// The A with diaeresis is the A and the dots glyph, moved by an offset.
TEST_F(DejaVuSansTest, CompositeGlyphsAreTheirPartsMoved) {
    const std::vector<Contour> a = Font().Outline(Font().GlyphIndex('A'));
    const std::vector<Contour> withDots = Font().Outline(Font().GlyphIndex(0xC4));
    // One contour more for each dot. The letter's own contours come first and unmoved, which lets
    // the loop compare them index by index.
    ASSERT_EQ(withDots.size(), a.size() + 2);
    for (size_t c = 0; c < a.size(); ++c) {
        ASSERT_EQ(withDots[c].size(), a[c].size());
        for (size_t i = 0; i < a[c].size(); ++i) {
            EXPECT_EQ(withDots[c][i].X, a[c][i].X);
            EXPECT_EQ(withDots[c][i].Y, a[c][i].Y);
        }
    }
    for (size_t c = a.size(); c < withDots.size(); ++c)
        for (const OutlinePoint& p : withDots[c]) EXPECT_GT(p.Y, 1493) << "the dots sit above the letter";
}

TEST(TrueTypeFontTest, ADamagedFontIsRefused) {
    const std::vector<uint8_t> face = FaceBytes();
    // Makes sure that both cuts below, at 400 bytes and at half the size, really remove something.
    ASSERT_GT(face.size(), 100000u);
    struct Case {
        const char* Name;
        std::vector<uint8_t> Bytes;
    };
    std::vector<Case> cases{
        {"nothing", {}},
        {"not a font", std::vector<uint8_t>(4096, 0)},
        {"the table directory only", {face.begin(), face.begin() + 400}},
        {"cut in the middle", {face.begin(), face.begin() + std::ptrdiff_t(face.size() / 2)}},
    };
    std::vector<uint8_t> noHead = face;
    // The directory starts after a 12-byte header and has 16-byte records that begin with a
    // four-letter tag. The first 20 records are searched, and the tag becomes "xead", so the
    // table's data is intact but cannot be found by name.
    for (size_t i = 12; i + 16 <= 12 + 16 * 20; i += 16)
        if (std::equal(noHead.begin() + std::ptrdiff_t(i), noHead.begin() + std::ptrdiff_t(i) + 4, "head"))
            noHead[i] = 'x';
    cases.push_back({"no head table", noHead});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_THROW(TrueTypeFont{c.Bytes}, std::runtime_error);
    }
}

}  // namespace
}  // namespace plumora::assetgen
