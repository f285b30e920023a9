#pragma once

#include <cstdint>

#include "rect.h"
#include "surface.h"
#include "sprite.h"

namespace plumora {

// The root of a sprite tree: counts its sprites, holds the drawing target
// and the state of the collision pass that runs or ran last.
class TSpriteEngine : public TSprite {
public:
    explicit TSpriteEngine(TSprite* parent);
    ~TSpriteEngine() override;

    int32_t SpriteCount = 0;  // sprites below the engine, at any depth
    // Collision pass state (the probe, its bounds taken once at the start,
    // the Collide calls so far and the stop flag); kept after the pass.
    int32_t HitCount = 0;
    bool HitDone = false;
    TRect ProbeBounds;
    TSprite* Probe = nullptr;
    int32_t DrawnCount = 0;                       // sprites rendered by the last DrawAll
    TDirectDrawSurface* TargetSurface = nullptr;  // not owned; none until attached
    TRect TargetRect;                             // (0, 0, w, h) of the surface attached last

    // Resets DrawnCount and draws the tree on TargetSurface.
    void DrawAll();
    // Sets the drawing target. A surface also sets TargetRect and the
    // engine's Width and Height; none leaves them as they were.
    void AttachTarget(TDirectDrawSurface* surface);
};

}  // namespace plumora
