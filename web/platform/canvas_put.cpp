#include "canvas_put.h"

#include <emscripten.h>

namespace {

// The ImageData over the picture is made again only when the picture moved
// or the memory grew (which replaces the buffer under every view of it).
EM_JS(void, plumora_put_image, (const uint8_t* rgba, int width, int height, int x, int y, int w, int h), {
    var c = Module.plumoraCanvas;
    if (!c) {
        var element = document.getElementById("playfield");
        if (!element) return;
        c = Module.plumoraCanvas = {context: element.getContext("2d", {alpha: false}), image: null, at: 0};
        element.addEventListener("contextrestored", function() {
            if (c.image) c.context.putImageData(c.image, 0, 0);
        });
    }
    if (!c.image || c.at !== rgba || c.image.data.buffer !== HEAPU8.buffer || c.image.width !== width ||
        c.image.height !== height) {
        c.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
        c.at = rgba;
    }
    c.context.putImageData(c.image, 0, 0, x, y, w, h);
});

}  // namespace

namespace plumora {

void PutIntoCanvas(const uint8_t* rgba, int width, int height, const TRect& dirty) {
    plumora_put_image(rgba, width, height, dirty.Left, dirty.Top, dirty.Width(), dirty.Height());
}

}  // namespace plumora
