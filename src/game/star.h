#pragma once

#include "image_sprite.h"

namespace plumora {

// The star: sleeps until the warning, then hunts the bird at 0.9 px per axis
// and Step. It ignores the stages and cannot be hit.
class TMySprite4 : public TImageSprite {
public:
    using TImageSprite::TImageSprite;

    void Step(int moveCount) override;
};

}  // namespace plumora
