#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"
#include "glyph_face.h"

namespace plumora {

// The text canvas over a glyph face drawn at build time: the same pixels on
// every platform, with no text library. Each character the face has is
// laid over the surface in Font.Color by its coverage; a character it lacks
// (a UTF-8 sequence counts as one) advances by the space's width and draws
// nothing. A solid brush first fills the cell: the advances times the cell
// height. At a Font.Height other than the face's cell height the glyphs and
// advances are scaled nearest-neighbour to that cell; a height of 0 is 13
// (TFont's default) and a negative height counts by its size. Surfaces of
// other depths than 32 bits are left alone. Text laid again as it was last
// laid, in the same place and colours over the same pixels, leaves the same
// pixels as then: they are copied instead of drawn anew (the worm counter,
// every frame).
class TGlyphCanvas final : public TCanvas {
public:
    // Throws std::invalid_argument for a face without a cell or with a
    // glyph whose bitmap does not match its size.
    explicit TGlyphCanvas(TGlyphFace face);

    void TextOut(int x, int y, const std::string& text) override;
    void Attach(TDirectDrawSurface& surface) override { Surface_ = &surface; }
    void Release() override {}
    void Detach() override { Surface_ = nullptr; }

    const TGlyphFace& Face() const { return Face_; }

private:
    // The text last laid, the box it drew in and the pixels there before and
    // after.
    struct TLastText {
        int X = 0, Y = 0;
        std::string Text;
        TFont Font;
        TBrush Brush;
        TRect Box;
        std::vector<uint32_t> Under, Over;
    };
    // Whether x, y, the text, the font and the brush are the last text's,
    // and so is what lies in its box now.
    bool SameAsLast(int x, int y, const std::string& text, const TRect& box) const;

    TGlyphFace Face_;
    TDirectDrawSurface* Surface_ = nullptr;
    TLastText Last_;
};

}  // namespace plumora
