/*
 * Decodes a glyph atlas from a byte span into a TGlyphFace. ReadGlyphFace moves one TReader
 * forward through a six-byte header and then the glyph records, so the order of its reads is the
 * file layout. Every read goes through Take, which makes a truncated atlas throw.
 */
#include "glyph_face_file.h"

#include <cstddef>
#include <stdexcept>

namespace plumora {

namespace {

// Little-endian numbers read one after another.
class TReader {
public:
    explicit TReader(std::span<const uint8_t> bytes) : Bytes_(bytes) {}

    std::span<const uint8_t> Take(size_t count) {
        // Compared by subtraction because At_ never passes the size, while At_ + count could wrap.
        if (count > Bytes_.size() - At_) throw std::runtime_error("the glyph atlas is cut short");
        const std::span<const uint8_t> taken = Bytes_.subspan(At_, count);
        At_ += count;
        return taken;
    }
    uint8_t U8() { return Take(1)[0]; }
    uint16_t U16() {
        const auto b = Take(2);
        return uint16_t(b[0] | (b[1] << 8));
    }
    int16_t I16() { return int16_t(U16()); }
    bool AtEnd() const { return At_ == Bytes_.size(); }

private:
    std::span<const uint8_t> Bytes_;
    size_t At_ = 0;
};

}  // namespace

TGlyphFace ReadGlyphFace(std::span<const uint8_t> bytes) {
    TReader in(bytes);
    TGlyphFace face;
    face.CellHeight = in.U16();
    face.Ascent = in.U16();
    if (face.CellHeight == 0) throw std::runtime_error("the glyph atlas has no cell height");
    const int count = in.U16();
    for (int i = 0; i < count; ++i) {
        TGlyph g;
        g.Character = char(in.U8());
        g.Advance = in.U16();
        g.Left = in.I16();
        g.Top = in.I16();
        g.Width = in.U16();
        g.Height = in.U16();
        // One byte per pixel: a 5 x 7 glyph takes 35 bytes, one with a zero side none.
        const auto coverage = in.Take(size_t(g.Width) * size_t(g.Height));
        g.Coverage.assign(coverage.begin(), coverage.end());
        face.Glyphs.push_back(std::move(g));
    }
    if (!in.AtEnd()) throw std::runtime_error("the glyph atlas runs on past its last glyph");
    return face;
}

}  // namespace plumora
