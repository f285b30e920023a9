#pragma once

#include <string>

#include "rect.h"
#include "surface.h"

namespace plumora {

enum TBrushStyle { bsSolid, bsClear };

struct TFont {
    // Positive: the character cell height in pixels, internal leading included.
    int Height = 13;
    TColor Color = clBlack;
};

struct TBrush {
    TBrushStyle Style = bsSolid;
    TColor Color = clWhite;
};

// A text canvas over a 32-bit surface, as the display hands it out. Font and
// brush settings persist between uses. The display holds no text machinery
// of its own: the shell gives it the real one (TGlyphCanvas, glyph_canvas.h,
// over the counter's face from the asset catalogue).
class TCanvas {
public:
    TCanvas() = default;
    virtual ~TCanvas() = default;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TFont Font;
    TBrush Brush;

    // Writes text with the top-left corner of its cell at (x, y).
    virtual void TextOut(int x, int y, const std::string& text) = 0;

    // Used by the display: point the canvas at a surface, end drawing,
    // and let go of the surface when it is freed.
    virtual void Attach(TDirectDrawSurface& surface) = 0;
    virtual void Release() = 0;
    virtual void Detach() = 0;
};

}  // namespace plumora
