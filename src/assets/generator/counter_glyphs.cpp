/*
 * Packs glyphs into a byte atlas at one cell height. A single scale and baseline serve all
 * characters; each outline is flattened to edges, rasterised and appended behind its metrics.
 * Records vary in length, so a reader has to step through them in order.
 */
#include "counter_glyphs.h"

#include <stdexcept>
#include <string>

#include "glyph_raster.h"
#include "little_endian.h"

namespace plumora::assetgen {

std::vector<uint8_t> EncodeGlyphAtlas(const TrueTypeFont& font, std::string_view characters, int cellHeight) {
    if (cellHeight < 1 || cellHeight > 1000) throw std::invalid_argument("cell height out of range");
    // Font units to pixels: the whole cell maps to cellHeight pixels.
    const GlyphPlacement placement{
        cellHeight, font.WinAscent() + font.WinDescent(),
        int32_t(RoundedQuotient(int64_t(font.WinAscent()) * cellHeight, font.WinAscent() + font.WinDescent()))};
    std::vector<uint8_t> out;
    Put16(out, uint32_t(cellHeight));
    Put16(out, uint32_t(placement.Baseline));
    Put16(out, uint32_t(characters.size()));
    for (char c : characters) {
        const int glyph = font.GlyphIndex(uint8_t(c));
        if (glyph == 0) throw std::runtime_error(std::string("the font has no glyph for '") + c + "'");
        const CoverageBitmap bitmap = RasteriseEdges(FlattenOutline(font.Outline(glyph), placement));
        // The advance uses the outline's scale: 1000 units in a 2500-unit cell 35 pixels high give
        // 14.
        const int64_t advance =
            RoundedQuotient(int64_t(font.AdvanceWidth(glyph)) * placement.Numerator, placement.Denominator);
        // Checked before the casts below, which would otherwise wrap silently.
        if (advance < 0 || advance > 0xFFFF || bitmap.Width > 0xFFFF || bitmap.Height > 0xFFFF ||
            bitmap.Left < -0x8000 || bitmap.Left > 0x7FFF || bitmap.Top < -0x8000 || bitmap.Top > 0x7FFF)
            throw std::runtime_error("glyph too large for the atlas");
        out.push_back(uint8_t(c));
        Put16(out, uint32_t(advance));
        // Offsets may be negative and are stored as two's complement, -1 as 0xFFFF.
        Put16(out, uint32_t(uint16_t(int16_t(bitmap.Left))));
        Put16(out, uint32_t(uint16_t(int16_t(bitmap.Top))));
        Put16(out, uint32_t(bitmap.Width));
        Put16(out, uint32_t(bitmap.Height));
        out.insert(out.end(), bitmap.Coverage.begin(), bitmap.Coverage.end());
    }
    return out;
}

}  // namespace plumora::assetgen
