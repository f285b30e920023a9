#pragma once

#include "image_sprite.h"

namespace plumora {

// The first tiger: walks right on all four stages, wrapping to X -100.
class TMySprite5 : public TImageSprite {
public:
    using TImageSprite::TImageSprite;

    void Step(int moveCount) override;
};

// The second tiger: the same on stages 2 to 4, wrapping to X -200; waits at
// -200 on stage 1.
class TMySprite6 : public TImageSprite {
public:
    using TImageSprite::TImageSprite;

    void Step(int moveCount) override;
};

}  // namespace plumora
