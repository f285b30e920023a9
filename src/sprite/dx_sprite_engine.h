#pragma once

#include <cstdint>
#include <memory>

#include "display.h"
#include "sprite_engine.h"

namespace plumora {

// The sprite engine component: owns the root engine of the sprite tree and
// points it at the back surface of its display while the display is up.
class TCustomDXSpriteEngine {
public:
    TCustomDXSpriteEngine();
    // Unregisters from the display first, then destroys the whole tree.
    virtual ~TCustomDXSpriteEngine();

    TCustomDXSpriteEngine(const TCustomDXSpriteEngine&) = delete;
    TCustomDXSpriteEngine& operator=(const TCustomDXSpriteEngine&) = delete;

    // The root of the tree; never null. Actors are made with it as parent.
    TSpriteEngine* Engine() const { return Engine_.get(); }

    // The display whose back surface the engine draws on; not owned.
    TDXDraw* DXDraw() const { return DXDraw_; }
    void SetDXDraw(TDXDraw* dxdraw);

    // Steps the whole tree.
    void MoveAll(int32_t moveCount);
    // Draws the tree while the display is up; otherwise does nothing.
    void DrawAll();

    // The display listener: Initialized attaches the back surface,
    // Finalized detaches it, Destroying drops the display.
    void DisplayChanged(TDXDraw& display, TDXDrawNotifyType kind);
    // Notice that a display component is going away.
    void ComponentRemoved(const TDXDraw* component);

private:
    std::unique_ptr<TSpriteEngine> Engine_;
    TDXDraw* DXDraw_ = nullptr;
    TDXDraw::TListenerId ListenerId_ = 0;
};

// The component as the main window holds it.
class TDXSpriteEngine : public TCustomDXSpriteEngine {
public:
    using TCustomDXSpriteEngine::TCustomDXSpriteEngine;
};

}  // namespace plumora
