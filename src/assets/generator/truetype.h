#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace plumora::assetgen {

// One point of a glyph outline in font units, y up.
struct OutlinePoint {
    int32_t X = 0;
    int32_t Y = 0;
    bool OnCurve = true;
};

// A closed contour as the font stores it: on-curve points with quadratic
// control points (off-curve) between them; two off-curve points in a row
// imply an on-curve point halfway between.
using Contour = std::vector<OutlinePoint>;

// Just enough of a TrueType font to draw a few of its glyphs: the metrics of
// head, hhea, hmtx, maxp and OS/2, the Unicode map of cmap and the outlines
// of glyf/loca (composite glyphs with plain offsets included). Everything is
// integer; a font that is damaged or uses what is not read here throws
// std::runtime_error.
class TrueTypeFont {
public:
    explicit TrueTypeFont(std::vector<uint8_t> bytes);

    int UnitsPerEm() const { return UnitsPerEm_; }
    // The Windows cell: the ascent above and the descent below the baseline,
    // both positive, whose sum is what a font height of the cell means.
    int WinAscent() const { return WinAscent_; }
    int WinDescent() const { return WinDescent_; }
    int GlyphCount() const { return GlyphCount_; }

    // The glyph of a Unicode character of the Basic Multilingual Plane; 0
    // (the missing-glyph glyph) when the font has none.
    int GlyphIndex(uint32_t character) const;
    int AdvanceWidth(int glyph) const;
    std::vector<Contour> Outline(int glyph) const;

private:
    struct Table {
        uint32_t Offset = 0;
        uint32_t Length = 0;
    };
    std::span<const uint8_t> TableBytes(const char* tag) const;
    void ReadCharacterMap();
    void AppendOutline(int glyph, int32_t dx, int32_t dy, int depth, std::vector<Contour>& out) const;

    std::vector<uint8_t> Bytes_;
    std::map<std::string, Table> Tables_;
    int UnitsPerEm_ = 0;
    int WinAscent_ = 0;
    int WinDescent_ = 0;
    int GlyphCount_ = 0;
    int HorizontalMetrics_ = 0;
    bool LongOffsets_ = false;
    // The format 4 subtable of the Unicode map.
    std::span<const uint8_t> CharacterMap_;
};

}  // namespace plumora::assetgen
