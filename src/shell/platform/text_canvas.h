#pragma once

#include <memory>
#include <string>

#include "canvas.h"

class QPainter;
class QImage;

namespace plumora {

// The text canvas, drawn with Qt in the game's embedded face.
class TTextCanvas final : public TCanvas {
public:
    TTextCanvas();
    ~TTextCanvas() override;

    void TextOut(int x, int y, const std::string& text) override;
    void Attach(TDirectDrawSurface& surface) override;
    void Release() override;
    void Detach() override;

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
