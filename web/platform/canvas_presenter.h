#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "rect.h"
#include "surface.h"

namespace plumora {

// Shows the display's frames in the page's canvas: the changed rectangles
// of the back surface are turned from 0x00RRGGBB pixels into the canvas's
// RGBA bytes in one picture kept here, and each is put into the canvas from
// there. After SetWholeNext (a new display, a canvas that lost its pixels)
// the next frame goes whole.
class TCanvasPresenter {
public:
    // Puts the rectangle `dirty` of the RGBA picture (width x height pixels,
    // 4 bytes each, rows top to bottom) into the canvas.
    using TPut = std::function<void(const uint8_t* rgba, int width, int height, const TRect& dirty)>;

    explicit TCanvasPresenter(TPut put);

    // A frame: the surface and what changed on it since the last one.
    void Present(const TDirectDrawSurface& surface, const TSurfaceChanges& changes);
    // The whole surface, now.
    void PresentWhole(const TDirectDrawSurface& surface);
    // The next frame is put whole, whatever it says changed.
    void SetWholeNext() { WholeNext_ = true; }

    // The picture as last put (RGBA), for tests.
    const std::vector<uint32_t>& Picture() const { return Rgba_; }

private:
    void Convert(const TDirectDrawSurface& surface, const TRect& r);
    void Put(const TRect& r);

    TPut Put_;
    std::vector<uint32_t> Rgba_;
    int Width_ = 0;
    int Height_ = 0;
    bool WholeNext_ = true;
};

// The canvas's RGBA bytes (red first in memory) of a 0x00RRGGBB pixel,
// read as one little-endian word; alpha is opaque.
constexpr uint32_t RgbaOfPixel(uint32_t pixel) {
    return 0xFF000000u | ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
}

}  // namespace plumora
