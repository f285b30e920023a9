/*
 * Ties a sprite tree to a display through one registered listener, whose notices reach
 * DisplayChanged and point the root engine at the back surface or clear it. Moving the tree needs
 * no display; drawing it does.
 */
#include "dx_sprite_engine.h"

namespace plumora {

TCustomDXSpriteEngine::TCustomDXSpriteEngine() : Engine_(std::make_unique<TSpriteEngine>(nullptr)) {}

TCustomDXSpriteEngine::~TCustomDXSpriteEngine() {
    // Goes first because unregistering from a display that is up sends a Finalized notice, which
    // still calls into Engine_.
    SetDXDraw(nullptr);
    Engine_.reset();
}

void TCustomDXSpriteEngine::SetDXDraw(TDXDraw* dxdraw) {
    if (DXDraw_) {
        // Unregistering from a display that is up detaches the surface
        // through the Finalized notice.
        TDXDraw* old = DXDraw_;
        // The listener can run inside the unregister call, while DXDraw_ still names the old
        // display; the id is already cleared by then.
        const TDXDraw::TListenerId id = ListenerId_;
        ListenerId_ = 0;
        old->UnRegisterNotifyEvent(id);
    }
    DXDraw_ = dxdraw;
    if (DXDraw_)
        ListenerId_ = DXDraw_->RegisterNotifyEvent(
            [this](TDXDraw& display, TDXDrawNotifyType kind) { DisplayChanged(display, kind); });
}

void TCustomDXSpriteEngine::DisplayChanged(TDXDraw& display, TDXDrawNotifyType kind) {
    switch (kind) {
        case TDXDrawNotifyType::Initialized: Engine_->AttachTarget(display.Surface()); break;
        case TDXDrawNotifyType::Finalized: Engine_->AttachTarget(nullptr); break;
        case TDXDrawNotifyType::Destroying: SetDXDraw(nullptr); break;
        default: break;
    }
}

void TCustomDXSpriteEngine::ComponentRemoved(const TDXDraw* component) {
    if (component && component == DXDraw_) SetDXDraw(nullptr);
}

void TCustomDXSpriteEngine::MoveAll(int32_t moveCount) { Engine_->MoveTree(moveCount); }

void TCustomDXSpriteEngine::DrawAll() {
    if (DXDraw_ && DXDraw_->Initialized()) Engine_->DrawAll();
}

}  // namespace plumora
