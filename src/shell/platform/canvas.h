#pragma once

#include <memory>
#include <string>

#include "rect.h"
#include "surface.h"

class QPainter;
class QImage;
class QFont;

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

// A text canvas over a 32-bit surface. Font and brush settings persist
// between uses; the face is the game's embedded font.
class TCanvas {
public:
    TCanvas();
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TFont Font;
    TBrush Brush;

    // Writes text with the top-left corner of its cell at (x, y).
    void TextOut(int x, int y, const std::string& text);

    // Used by the display: point the canvas at a surface, end drawing,
    // and let go of the surface when it is freed.
    void Attach(TDirectDrawSurface& surface);
    void Release();
    void Detach();

private:
    const QFont& FontForHeight(int height);

    TDirectDrawSurface* Surface_ = nullptr;
    std::unique_ptr<QImage> Image_;
    std::unique_ptr<QPainter> Painter_;
    std::unique_ptr<QFont> Face_;  // the embedded face at FaceHeight_
    int FaceHeight_ = 0;
};

}  // namespace plumora
