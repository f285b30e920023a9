#include "sprite_engine.h"

namespace plumora {

TSpriteEngine::TSpriteEngine(TSprite* parent) : TSprite(parent) {}

// The children count themselves out of SpriteCount as they go, so they must
// go while the engine's own fields still exist.
TSpriteEngine::~TSpriteEngine() { DestroyChildren(); }

void TSpriteEngine::DrawAll() {
    DrawnCount = 0;
    DrawTree();
}

void TSpriteEngine::AttachTarget(TDirectDrawSurface* surface) {
    TargetSurface = surface;
    if (!surface) return;
    TargetRect = TRect{0, 0, surface->Width(), surface->Height()};
    Width = surface->Width();
    Height = surface->Height();
}

}  // namespace plumora
