#pragma once

#include "image_sprite.h"

namespace plumora {

// The first worm: walks to and fro between X 11 and 300 on all four stages.
class TMySprite7 : public TImageSprite {
public:
    using TImageSprite::TImageSprite;

    void Step(int moveCount) override;
};

// The second worm: between 200 and 500 on stages 2 to 4; waits at -30 on stage 1.
class TMySprite8 : public TImageSprite {
public:
    using TImageSprite::TImageSprite;

    void Step(int moveCount) override;
};

// The third worm: between 20 and 500 on stages 3 and 4; waits at -50 before.
class TMySprite9 : public TImageSprite {
public:
    using TImageSprite::TImageSprite;

    void Step(int moveCount) override;
};

}  // namespace plumora
