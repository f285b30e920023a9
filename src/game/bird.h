#pragma once

#include "image_sprite.h"

namespace plumora {

// The player's bird: applies the screen edges (walking off a side changes the
// stage), keeps inside the play area vertically, and holds the game's contact
// rules in its Collide.
class TMySprite : public TImageSprite {
public:
    using TImageSprite::TImageSprite;

    void Step(int moveCount) override;
    void Collide(TSprite* other, bool& done) override;
};

}  // namespace plumora
