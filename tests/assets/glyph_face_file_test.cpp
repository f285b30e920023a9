/*
 * Checks the reader of the glyph atlas format on a small atlas written out byte by byte, so that
 * the encoder plays no part. One test reads it whole and compares each field; the other damages
 * copies of it, by cutting, extending or changing single bytes, and expects a runtime_error every
 * time.
 */
#include "glyph_face_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace plumora {
namespace {

// An atlas of two glyphs, written by hand: a space and a 2 x 2 'x' placed
// one column left of its origin and 3 rows down.
std::vector<uint8_t> TwoGlyphs() {
    // Numbers are 16 bits, low byte first, so 0xFF, 0xFF is -1. The header takes 6 bytes and each
    // glyph 11 plus its coverage, which puts the x at byte 17 and the end at 32.
    return {
        10, 0, 8, 0, 2, 0,                                      // cell 10, ascent 8, 2 glyphs
        ' ', 3, 0, 0, 0, 0, 0, 0, 0, 0, 0,                      // advance 3, no ink
        'x', 6, 0, 0xFF, 0xFF, 3, 0, 2, 0, 2, 0, 1, 2, 3, 255,  // advance 6, left -1, top 3, 2 x 2
    };
}

TEST(GlyphFaceFileTest, ReadsTheCellAndEveryGlyph) {
    const TGlyphFace face = ReadGlyphFace(TwoGlyphs());
    EXPECT_EQ(face.CellHeight, 10);
    EXPECT_EQ(face.Ascent, 8);
    ASSERT_EQ(face.Glyphs.size(), 2u);
    EXPECT_EQ(face.SpaceAdvance(), 3);
    const TGlyph* x = face.Find('x');
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->Advance, 6);
    EXPECT_EQ(x->Left, -1);
    EXPECT_EQ(x->Top, 3);
    EXPECT_EQ(x->Width, 2);
    EXPECT_EQ(x->Height, 2);
    EXPECT_EQ(x->Coverage, (std::vector<uint8_t>{1, 2, 3, 255}));
    EXPECT_EQ(face.Find('y'), nullptr);
}

TEST(GlyphFaceFileTest, DamagedBytesAreRefused) {
    struct Case {
        const char* Name;
        std::vector<uint8_t> Bytes;
    };
    std::vector<Case> cases;
    const std::vector<uint8_t> good = TwoGlyphs();
    cases.push_back({"nothing", {}});
    cases.push_back({"cut inside the header", {good.begin(), good.begin() + 5}});
    // Byte 20 lies within the numbers of the x.
    cases.push_back({"cut inside a glyph's numbers", {good.begin(), good.begin() + 20}});
    cases.push_back({"cut inside the coverage", {good.begin(), good.end() - 1}});
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    cases.push_back({"a byte past the last glyph", longer});
    std::vector<uint8_t> noCell = good;
    // The high byte is 0 already, so clearing the low one makes the height 0.
    noCell[0] = 0;
    cases.push_back({"no cell height", noCell});
    std::vector<uint8_t> moreGlyphs = good;
    moreGlyphs[4] = 3;
    cases.push_back({"more glyphs than the bytes hold", moreGlyphs});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_THROW(ReadGlyphFace(c.Bytes), std::runtime_error);
    }
}

}  // namespace
}  // namespace plumora
