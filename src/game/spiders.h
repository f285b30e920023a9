#pragma once

#include "image_sprite.h"

namespace plumora {

// The first spider: climbs up and down at its column on all four stages.
class TMySprite2 : public TImageSprite {
public:
    using TImageSprite::TImageSprite;

    void Step(int moveCount) override;
};

// The second spider: the same on stages 2 to 4; never present on stage 1.
class TMySprite10 : public TImageSprite {
public:
    using TImageSprite::TImageSprite;

    void Step(int moveCount) override;
};

}  // namespace plumora
