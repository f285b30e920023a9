/*
 * Follows the counter's glyphs from font to face: the font file is parsed, its outlines are
 * encoded as atlas bytes, and ReadGlyphFace turns those bytes back into a face. One test compares
 * that round trip with the face the program carries, another checks the sizes at a different cell
 * height, and the last checks the input the encoder must refuse. Each test parses the font afresh,
 * so they share no state.
 */
#include "counter_glyphs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "catalogue.h"
#include "glyph_face_file.h"

namespace plumora::assetgen {
namespace {

TrueTypeFont CounterFont() {
    std::ifstream in(PLUMORA_COUNTER_FONT, std::ios::binary);
    return TrueTypeFont(
        std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

// The program's face is what the generator makes of the font: the build
// passed it the font and embedded the result.
TEST(CounterGlyphsTest, TheEmbeddedFaceIsTheAtlasOfTheFont) {
    const TGlyphFace made = ReadGlyphFace(EncodeGlyphAtlas(CounterFont(), kCounterCharacters, kCounterCellHeight));
    const TGlyphFace embedded = CounterFace();
    EXPECT_EQ(made.CellHeight, embedded.CellHeight);
    EXPECT_EQ(made.Ascent, embedded.Ascent);
    // A hard stop, since the loop indexes both lists with the same i.
    ASSERT_EQ(made.Glyphs.size(), embedded.Glyphs.size());
    for (size_t i = 0; i < made.Glyphs.size(); ++i) {
        const TGlyph &a = made.Glyphs[i], &b = embedded.Glyphs[i];
        SCOPED_TRACE(std::string(1, a.Character));
        EXPECT_EQ(a.Character, kCounterCharacters[i]);
        EXPECT_EQ(a.Character, b.Character);
        EXPECT_EQ(a.Advance, b.Advance);
        EXPECT_EQ(a.Left, b.Left);
        EXPECT_EQ(a.Top, b.Top);
        EXPECT_EQ(a.Width, b.Width);
        EXPECT_EQ(a.Height, b.Height);
        EXPECT_EQ(a.Coverage, b.Coverage);
    }
}

// At twice the cell everything measures about twice as much, rounded on
// its own rather than doubled.
TEST(CounterGlyphsTest, TheCellHeightSizesTheFace) {
    const TGlyphFace big = ReadGlyphFace(EncodeGlyphAtlas(CounterFont(), "1 8", 70));
    EXPECT_EQ(big.CellHeight, 70);
    // 1901 * 70 / 2384 = 55.8, rounded to 56.
    EXPECT_EQ(big.Ascent, 56);
    EXPECT_EQ(big.Find('1')->Advance, 38);
    EXPECT_EQ(big.Find(' ')->Advance, 19) << "651 units of 2384 in 70 pixels: 19.1";
    EXPECT_EQ(big.Find('1')->Top + big.Find('1')->Height, 56) << "standing on the baseline";
    EXPECT_GE(big.Find('8')->Height, 44);
    EXPECT_LE(big.Find('8')->Height, 46);
}

TEST(CounterGlyphsTest, ACharacterTheFontLacksOrABadCellIsRefused) {
    const TrueTypeFont font = CounterFont();
    // The font has the 1, so it is the control character that throws. The two exception types are
    // unrelated, so neither refusal can pass for the other.
    EXPECT_THROW(EncodeGlyphAtlas(font, "1\x01", 35), std::runtime_error);
    EXPECT_THROW(EncodeGlyphAtlas(font, "1", 0), std::invalid_argument);
}

}  // namespace
}  // namespace plumora::assetgen
