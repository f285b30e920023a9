#pragma once

#include <cstdint>

#include "image_list.h"
#include "sprite.h"

namespace plumora {

// A sprite that shows one pattern of an image item, animates over the
// item's patterns and can test collisions pixel by pixel.
//
// Without a Picture the sprite draws nothing and its pixel test finds no
// solid pixel (no collision when PixelPrecise); nothing is raised.
class TImageSprite : public TSprite {
public:
    explicit TImageSprite(TSprite* parent);

    int32_t FrameCount = 0;      // number of animation frames
    bool FrameLoop = false;      // wrap around instead of stopping at an end
    double FramePos = 0;         // animation position, in frames
    double FrameSpeed = 0;       // frames per unit of move count
    int32_t FrameStart = 0;      // pattern index of frame 0
    TPictureCollectionItem* Picture = nullptr;  // not owned
    bool PixelPrecise = false;   // CanCollideWith compares pixels
    bool Tiled = false;          // position wraps around the target surface
    bool DrawTransparent = true; // kept only; the picture's Transparent decides

    // The pattern drawn now: Trunc(FramePos) + FrameStart.
    int32_t CurrentPattern() const;
    // Where the picture is drawn: GetBounds moved so that one pattern is
    // centred in the Width x Height box (offsets truncate toward zero).
    TRect PictureRect();

    void Render() override;
    // Advances the animation.
    void Step(int32_t moveCount) override;
    // Tiled sprites wrap their place around the engine's target.
    TRect GetBounds() override;
    // With PixelPrecise and another image sprite: PixelOverlap(*this, other).
    bool CanCollideWith(TSprite* other) override;
};

// True when the drawn patterns of a and b have a pixel where both are solid
// (differ from their store's transparent key). Reads only the overlapping
// window, opens each store once, and stops at the first solid pair.
bool PixelOverlap(TImageSprite& a, TImageSprite& b);

}  // namespace plumora
