#pragma once

#include <memory>
#include <string>

#include "rect.h"
#include "surface.h"

class QPainter;
class QImage;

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
    // The face for a Font.Height and what text placement needs of it.
    struct TFace;
    // The last text measured; most frames write the same text again.
    struct TMeasuredText;
    // The last text written, with the pixels it reached before and after.
    struct TWrittenText;

    void EnsureImage();
    const TFace& FaceForHeight(int height);
    const TMeasuredText& Measure(const std::string& text, const TFace& face);

    TDirectDrawSurface* Surface_ = nullptr;
    // The surface seen as an image; kept while the surface stays, so that
    // the painter's engine is built once rather than at every use.
    std::unique_ptr<QImage> Image_;
    std::unique_ptr<QPainter> Painter_;
    std::unique_ptr<TFace> Face_;
    std::unique_ptr<TMeasuredText> Text_;
    std::unique_ptr<TWrittenText> Written_;
};

}  // namespace plumora
