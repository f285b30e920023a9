#pragma once

#include "image_sprite.h"

namespace plumora {

// The bird's dropping: rides hidden under the bird until fired, then falls
// 5 px per Step, takes spiders and tigers out of the current stage and lands
// below Y 480 with "stuk".
class TMySprite3 : public TImageSprite {
public:
    using TImageSprite::TImageSprite;

    void Step(int moveCount) override;
    void Collide(TSprite* other, bool& done) override;
};

}  // namespace plumora
