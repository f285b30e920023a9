#include "glyph_canvas.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace plumora {

namespace {

constexpr int64_t kDefaultHeight = 13;

// Quotients rounded down, up and to nearest (halves up); d > 0.
int64_t FloorQuotient(int64_t n, int64_t d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }
int64_t CeilQuotient(int64_t n, int64_t d) { return -FloorQuotient(-n, d); }
int64_t RoundedQuotient(int64_t n, int64_t d) { return FloorQuotient(2 * n + d, 2 * d); }

// A box in surface pixels, Right and Bottom one past the end; wide enough
// for any text placed anywhere in the range of int.
struct TBox {
    int64_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Empty() const { return Right <= Left || Bottom <= Top; }
    TBox ClippedTo(const TDirectDrawSurface& s) const {
        return {std::clamp<int64_t>(Left, 0, s.Width()), std::clamp<int64_t>(Top, 0, s.Height()),
                std::clamp<int64_t>(Right, 0, s.Width()), std::clamp<int64_t>(Bottom, 0, s.Height())};
    }
};

// Nearest-neighbour scaling by to / from: the output pixel at offset v from
// the origin shows the source pixel under its centre.
struct TScale {
    int64_t To, From;
    int64_t Source(int64_t v) const { return FloorQuotient((2 * v + 1) * From, 2 * To); }
    // The first output offset whose source lies at or after s.
    int64_t FirstAt(int64_t s) const { return CeilQuotient(2 * To * s - From, 2 * From); }
};

// A glyph placed on the surface: its scaled origin and ink box.
struct TPlaced {
    const TGlyph* Glyph;
    int64_t OriginX, OriginY;
    TBox Ink;
};

// Font.Color over the pixel by coverage a, channel by channel, rounded.
uint32_t Blend(uint32_t colour, uint32_t pixel, uint32_t a) {
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t c = (colour >> shift) & 0xFF, d = (pixel >> shift) & 0xFF;
        out |= ((c * a + d * (255 - a) + 127) / 255) << shift;
    }
    return out;
}

// The pixels of box, row by row.
std::vector<uint32_t> PixelsIn(TDirectDrawSurface& surface, const TRect& box) {
    std::vector<uint32_t> pixels;
    pixels.reserve(size_t(box.Width()) * size_t(box.Height()));
    for (int row = box.Top; row < box.Bottom; ++row) {
        const uint32_t* line = surface.DrawRow32(row);
        pixels.insert(pixels.end(), line + box.Left, line + box.Right);
    }
    return pixels;
}

}  // namespace

TGlyphCanvas::TGlyphCanvas(TGlyphFace face) : Face_(std::move(face)) {
    if (Face_.CellHeight <= 0) throw std::invalid_argument("a glyph face needs a cell height");
    for (const TGlyph& g : Face_.Glyphs)
        if (g.Width < 0 || g.Height < 0 || g.Coverage.size() != size_t(g.Width) * size_t(g.Height))
            throw std::invalid_argument(std::string("the glyph of '") + g.Character + "' does not match its size");
}

void TGlyphCanvas::TextOut(int x, int y, const std::string& text) {
    if (!Surface_ || Surface_->BitCount() != 32) return;
    TDirectDrawSurface& surface = *Surface_;
    const int64_t height = Font.Height > 0    ? Font.Height
                           : Font.Height == 0 ? kDefaultHeight
                                              : -int64_t(Font.Height);
    const TScale scale{height, Face_.CellHeight};

    // Lay the text out: each glyph's origin, its ink and the cell's end.
    std::vector<TPlaced> placed;
    int64_t pen = x;
    for (char c : text) {
        if ((uint8_t(c) & 0xC0) == 0x80) continue;  // the rest of a UTF-8 sequence
        const TGlyph* g = Face_.Find(c);
        if (g && g->Width > 0 && g->Height > 0) {
            const TBox ink{pen + scale.FirstAt(g->Left), int64_t(y) + scale.FirstAt(g->Top),
                           pen + scale.FirstAt(int64_t(g->Left) + g->Width),
                           int64_t(y) + scale.FirstAt(int64_t(g->Top) + g->Height)};
            placed.push_back({g, pen, y, ink});
        }
        pen += RoundedQuotient(int64_t(g ? g->Advance : Face_.SpaceAdvance()) * height, Face_.CellHeight);
    }
    const TBox cell = TBox{x, y, pen, int64_t(y) + height}.ClippedTo(surface);
    const bool fill = Brush.Style == bsSolid && !cell.Empty();

    // Tell the surface what is about to change: the filled cell and the
    // visible ink.
    TBox changed;
    if (fill) changed = cell;
    for (TPlaced& p : placed) {
        p.Ink = p.Ink.ClippedTo(surface);
        if (p.Ink.Empty()) continue;
        changed = changed.Empty() ? p.Ink
                                  : TBox{std::min(changed.Left, p.Ink.Left), std::min(changed.Top, p.Ink.Top),
                                         std::max(changed.Right, p.Ink.Right), std::max(changed.Bottom, p.Ink.Bottom)};
    }
    if (changed.Empty()) return;
    surface.MarkDrawn(TRect{int32_t(changed.Left), int32_t(changed.Top), int32_t(changed.Right),
                            int32_t(changed.Bottom)});
    const TRect box{int32_t(changed.Left), int32_t(changed.Top), int32_t(changed.Right), int32_t(changed.Bottom)};
    if (SameAsLast(x, y, text, box)) {
        const size_t width = size_t(box.Width());
        for (int row = box.Top; row < box.Bottom; ++row)
            std::copy_n(Last_.Over.begin() + std::ptrdiff_t(size_t(row - box.Top) * width), width,
                        surface.DrawRow32(row) + box.Left);
        return;
    }
    Last_ = TLastText{x, y, text, Font, Brush, box, PixelsIn(surface, box), {}};

    if (fill) {
        const uint32_t brush = PixelOf(Brush.Color);
        for (int64_t row = cell.Top; row < cell.Bottom; ++row) {
            uint32_t* line = surface.DrawRow32(int(row));
            std::fill(line + cell.Left, line + cell.Right, brush);
        }
    }
    const uint32_t colour = PixelOf(Font.Color);
    for (const TPlaced& p : placed) {
        const TGlyph& g = *p.Glyph;
        for (int64_t row = p.Ink.Top; row < p.Ink.Bottom; ++row) {
            const int64_t sy = scale.Source(row - p.OriginY) - g.Top;
            if (sy < 0 || sy >= g.Height) continue;
            const uint8_t* coverage = g.Coverage.data() + size_t(sy) * size_t(g.Width);
            uint32_t* line = surface.DrawRow32(int(row));
            for (int64_t column = p.Ink.Left; column < p.Ink.Right; ++column) {
                const int64_t sx = scale.Source(column - p.OriginX) - g.Left;
                if (sx < 0 || sx >= g.Width) continue;
                const uint32_t a = coverage[sx];
                if (a != 0) line[column] = Blend(colour, line[column], a);
            }
        }
    }
    Last_.Over = PixelsIn(surface, box);
}

bool TGlyphCanvas::SameAsLast(int x, int y, const std::string& text, const TRect& box) const {
    const TLastText& last = Last_;
    if (x != last.X || y != last.Y || text != last.Text || box != last.Box || last.Over.empty()) return false;
    if (Font.Height != last.Font.Height || Font.Color != last.Font.Color) return false;
    if (Brush.Style != last.Brush.Style || Brush.Color != last.Brush.Color) return false;
    const size_t width = size_t(box.Width());
    for (int row = box.Top; row < box.Bottom; ++row) {
        const uint32_t* line = Surface_->DrawRow32(row) + box.Left;
        if (!std::equal(line, line + width, last.Under.begin() + std::ptrdiff_t(size_t(row - box.Top) * width)))
            return false;
    }
    return true;
}

}  // namespace plumora
