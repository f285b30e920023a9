/*
 * Reads a TrueType font held in memory and answers three questions: which glyph stands for a
 * character, how wide it is and what its contours are. The constructor checks the table directory
 * and the few header values the later calls rely on, then picks one character map. A caller
 * usually goes from GlyphIndex to AdvanceWidth and Outline with the same glyph number. Results are
 * in font units, unscaled. Data that is malformed or of an unsupported kind ends in an exception
 * from Damaged.
 */
#include "truetype.h"

#include <stdexcept>

namespace plumora::assetgen {

namespace {

// Never returns, so callers need no return value after it.
[[noreturn]] void Damaged(const std::string& what) { throw std::runtime_error("font: " + what); }

// Big-endian numbers at a byte offset, checked against the end.
uint32_t U8(std::span<const uint8_t> b, size_t at) {
    if (at >= b.size()) Damaged("read past the end of a table");
    return b[at];
}
uint32_t U16(std::span<const uint8_t> b, size_t at) { return (U8(b, at) << 8) | U8(b, at + 1); }
// Narrowing to 16 bits first brings out the sign: 0xFFFE becomes -2, not 65534.
int32_t I16(std::span<const uint8_t> b, size_t at) { return int16_t(uint16_t(U16(b, at))); }
uint32_t U32(std::span<const uint8_t> b, size_t at) { return (U16(b, at) << 16) | U16(b, at + 2); }

std::span<const uint8_t> Slice(std::span<const uint8_t> b, size_t at, size_t length) {
    // The first test keeps b.size() - at from wrapping, and comparing with the difference avoids
    // the sum at + length, which could overflow. An empty slice at the very end is allowed.
    if (at > b.size() || length > b.size() - at) Damaged("a part lies past the end of its table");
    return b.subspan(at, length);
}

// Simple glyph point flags.
constexpr uint32_t kOnCurve = 0x01, kXShort = 0x02, kYShort = 0x04, kRepeat = 0x08, kXSame = 0x10, kYSame = 0x20;
// Composite glyph component flags.
constexpr uint32_t kArgsAreWords = 0x0001, kArgsAreOffsets = 0x0002, kHasScale = 0x0008, kMoreComponents = 0x0020,
                   kHasXYScale = 0x0040, kHasTwoByTwo = 0x0080;

// One coordinate array of a simple glyph: deltas of one or two bytes.
size_t ReadCoordinates(std::span<const uint8_t> g, size_t at, const std::vector<uint8_t>& flags, uint32_t shortBit,
                       uint32_t sameBit, std::vector<int32_t>& out) {
    int32_t value = 0;
    for (uint8_t f : flags) {
        // The same bit has two meanings. With a one-byte delta it is the sign, so byte 5 without
        // it means -5; otherwise it says that the coordinate repeats and takes no bytes. Values
        // add up, so the results are positions, not deltas.
        if (f & shortBit) {
            const int32_t d = int32_t(U8(g, at++));
            value += (f & sameBit) ? d : -d;
        } else if (!(f & sameBit)) {
            value += I16(g, at);
            at += 2;
        }
        out.push_back(value);
    }
    // The y array starts where the x array ends, so the caller needs this position.
    return at;
}

}  // namespace

TrueTypeFont::TrueTypeFont(std::vector<uint8_t> bytes) : Bytes_(std::move(bytes)) {
    const std::span<const uint8_t> all(Bytes_);
    const uint32_t version = U32(all, 0);
    if (version != 0x00010000 && version != 0x74727565) Damaged("not a TrueType font");
    const uint32_t tables = U16(all, 4);
    for (uint32_t i = 0; i < tables; ++i) {
        // The directory follows a 12-byte header in records of 16 bytes: tag at 0, offset at 8,
        // length at 12. Record 2 starts at byte 44. If a tag occurs twice, the later record wins.
        const size_t record = 12 + size_t(i) * 16;
        const std::string tag(reinterpret_cast<const char*>(Slice(all, record, 4).data()), 4);
        const Table table{U32(all, record + 8), U32(all, record + 12)};
        Slice(all, table.Offset, table.Length);  // lies inside the file
        Tables_[tag] = table;
    }

    const auto head = TableBytes("head");
    if (U32(head, 12) != 0x5F0F3CF5) Damaged("head has the wrong magic number");
    UnitsPerEm_ = int(U16(head, 18));
    const int32_t locFormat = I16(head, 50);
    if (UnitsPerEm_ < 16 || (locFormat != 0 && locFormat != 1)) Damaged("head is out of range");
    // Selects between 32-bit glyph offsets and 16-bit ones stored as half the byte offset.
    LongOffsets_ = locFormat == 1;
    GlyphCount_ = int(U16(TableBytes("maxp"), 4));
    HorizontalMetrics_ = int(U16(TableBytes("hhea"), 34));
    // At least one metric must exist, because AdvanceWidth falls back on the last one.
    if (HorizontalMetrics_ < 1 || HorizontalMetrics_ > GlyphCount_) Damaged("hhea is out of range");
    const auto os2 = TableBytes("OS/2");
    WinAscent_ = int(U16(os2, 74));
    WinDescent_ = int(U16(os2, 76));
    if (WinAscent_ + WinDescent_ <= 0) Damaged("OS/2 has an empty cell");
    ReadCharacterMap();
}

std::span<const uint8_t> TrueTypeFont::TableBytes(const char* tag) const {
    const auto found = Tables_.find(tag);
    if (found == Tables_.end()) Damaged(std::string("no ") + tag + " table");
    // Needs no check here, since the constructor has tested each table's range. The result is a
    // view into Bytes_, not a copy.
    return std::span<const uint8_t>(Bytes_).subspan(found->second.Offset, found->second.Length);
}

void TrueTypeFont::ReadCharacterMap() {
    const auto cmap = TableBytes("cmap");
    const uint32_t count = U16(cmap, 2);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t record = 4 + size_t(i) * 8;
        const uint32_t platform = U16(cmap, record), encoding = U16(cmap, record + 2);
        const bool unicode = platform == 0 || (platform == 3 && encoding == 1);
        // Counted from the start of the cmap table, not of the file.
        const uint32_t offset = U32(cmap, record + 4);
        if (!unicode || U16(cmap, offset) != 4) continue;
        // The first suitable map wins. Cutting it to its own length makes lookups that run past it
        // throw instead of reading the next map.
        CharacterMap_ = Slice(cmap, offset, U16(cmap, offset + 2));
        return;
    }
    Damaged("cmap has no Unicode map of format 4");
}

int TrueTypeFont::GlyphIndex(uint32_t character) const {
    // Format 4 holds 16-bit codes only; glyph 0 is the font's missing glyph.
    if (character > 0xFFFF) return 0;
    const auto m = CharacterMap_;
    // The file stores twice the segment count. Four parallel arrays follow, with two padding bytes
    // after the first: three segments put ends at 14, starts at 22, deltas at 28 and range offsets
    // at 34.
    const size_t segments = U16(m, 6) / 2;
    const size_t ends = 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                 rangeOffsets = deltas + 2 * segments;
    for (size_t s = 0; s < segments; ++s) {
        // Segments are sorted by end code, so the first one that ends at or after the character is
        // the only candidate. If it starts later, the character lies in a gap.
        if (U16(m, ends + 2 * s) < character) continue;
        const uint32_t start = U16(m, starts + 2 * s);
        if (start > character) return 0;
        const uint32_t delta = uint32_t(U16(m, deltas + 2 * s));
        const uint32_t rangeOffset = U16(m, rangeOffsets + 2 * s);
        // The sum wraps at 65536, which lets a delta act as negative: character 65 with delta
        // 65507 gives glyph 36.
        if (rangeOffset == 0) return int((character + delta) & 0xFFFF);
        // The range offset counts bytes from its own place in the array, hence the repeated
        // position. The delta applies only to a glyph found there, so 0 still means missing.
        const uint32_t glyph = U16(m, rangeOffsets + 2 * s + rangeOffset + 2 * (character - start));
        return glyph == 0 ? 0 : int((glyph + delta) & 0xFFFF);
    }
    return 0;
}

int TrueTypeFont::AdvanceWidth(int glyph) const {
    if (glyph < 0 || glyph >= GlyphCount_) Damaged("no glyph " + std::to_string(glyph));
    // Glyphs past the last full metric share its width: with 3 metrics, glyph 7 reads record 2 at
    // byte 8.
    const int metric = glyph < HorizontalMetrics_ ? glyph : HorizontalMetrics_ - 1;
    return int(U16(TableBytes("hmtx"), size_t(metric) * 4));
}

std::vector<Contour> TrueTypeFont::Outline(int glyph) const {
    std::vector<Contour> out;
    AppendOutline(glyph, 0, 0, 0, out);
    return out;
}

void TrueTypeFont::AppendOutline(int glyph, int32_t dx, int32_t dy, int depth, std::vector<Contour>& out) const {
    if (glyph < 0 || glyph >= GlyphCount_) Damaged("no glyph " + std::to_string(glyph));
    // Also stops a composite that contains itself, which would otherwise recurse without end.
    if (depth > 8) Damaged("composite glyphs nest too deep");
    const auto loca = TableBytes("loca");
    const size_t at = LongOffsets_ ? U32(loca, size_t(glyph) * 4) : size_t(U16(loca, size_t(glyph) * 2)) * 2;
    // The entry after the glyph's own marks its end, so loca holds one entry more than there are
    // glyphs.
    const size_t end =
        LongOffsets_ ? U32(loca, size_t(glyph + 1) * 4) : size_t(U16(loca, size_t(glyph + 1) * 2)) * 2;
    if (end < at) Damaged("loca runs backwards");
    if (end == at) return;  // no outline (a space)
    const auto g = Slice(TableBytes("glyf"), at, end - at);
    const int32_t contours = I16(g, 0);

    if (contours < 0) {
        // Composite: other glyphs moved by whole offsets.
        size_t p = 10;
        // Starts with the flag set so that the first component is read; after that each component
        // says whether another follows.
        for (uint32_t flags = kMoreComponents; flags & kMoreComponents;) {
            flags = U16(g, p);
            const int component = int(U16(g, p + 2));
            p += 4;
            int32_t ox, oy;
            if (flags & kArgsAreWords) {
                ox = I16(g, p);
                oy = I16(g, p + 2);
                p += 4;
            } else {
                // Byte offsets are signed too: 0xF6 is -10.
                ox = int8_t(uint8_t(U8(g, p)));
                oy = int8_t(uint8_t(U8(g, p + 1)));
                p += 2;
            }
            if (!(flags & kArgsAreOffsets)) Damaged("composite glyph placed by matching points");
            if (flags & (kHasScale | kHasXYScale | kHasTwoByTwo)) Damaged("scaled composite glyph");
            // Offsets add up through the levels, so a nested part lands relative to the outermost
            // glyph.
            AppendOutline(component, dx + ox, dy + oy, depth + 1, out);
        }
        return;
    }

    std::vector<size_t> contourEnds;
    for (int32_t c = 0; c < contours; ++c) {
        const size_t last = U16(g, 10 + size_t(c) * 2);
        // Equal ends pass and give an empty contour, which is dropped below. Ascending order also
        // makes the last end the highest point index.
        if (!contourEnds.empty() && last < contourEnds.back()) Damaged("contour ends run backwards");
        contourEnds.push_back(last);
    }
    const size_t points = contourEnds.empty() ? 0 : contourEnds.back() + 1;
    size_t p = 10 + size_t(contours) * 2;
    p += 2 + U16(g, p);  // skip the hinting instructions

    std::vector<uint8_t> flags;
    while (flags.size() < points) {
        const uint8_t f = uint8_t(U8(g, p++));
        flags.push_back(f);
        // The next byte counts extra copies: a flag followed by 3 covers four points. Stopping at
        // the point count keeps one flag per point, which both coordinate arrays depend on.
        if (f & kRepeat)
            for (uint32_t n = U8(g, p++); n > 0 && flags.size() < points; --n) flags.push_back(f);
    }
    std::vector<int32_t> xs, ys;
    p = ReadCoordinates(g, p, flags, kXShort, kXSame, xs);
    ReadCoordinates(g, p, flags, kYShort, kYSame, ys);

    size_t first = 0;
    for (size_t last : contourEnds) {
        Contour contour;
        // Ends are inclusive: ends 3 and 7 give points 0 to 3 and 4 to 7. Off-curve points are
        // kept and marked as such, so curves are left for the caller to work out.
        for (size_t i = first; i <= last; ++i) contour.push_back({xs[i] + dx, ys[i] + dy, bool(flags[i] & kOnCurve)});
        if (!contour.empty()) out.push_back(std::move(contour));
        first = last + 1;
    }
}

}  // namespace plumora::assetgen
