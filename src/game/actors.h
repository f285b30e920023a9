#pragma once

// The ten actor classes in roster order, with the role each plays. The class
// names are the game's own; code that is free to name an actor by its role
// uses the aliases.
//
//   #  handle    class        role                    picture   contact with the bird
//   1  Bird      TMySprite    the player              ptak      -
//   2  Spider1   TMySprite2   first spider            spider    loses the game
//   3  Dropping  TMySprite3   the bird's weapon       lampa     none
//   4  Star      TMySprite4   hunts in the 2nd half   star      loses the game
//   5  Tiger1    TMySprite5   first tiger             tiger     loses the game
//   6  Tiger2    TMySprite6   second tiger            tiger     loses the game
//   7  Worm1     TMySprite7   worm on stages 1-4      worm      eaten
//   8  Worm2     TMySprite8   worm on stages 2-4      worm      eaten
//   9  Worm3     TMySprite9   worm on stages 3-4      worm      eaten
//  10  Spider2   TMySprite10  second spider           spider    loses the game
//
// The dropping takes spiders and tigers out of the current stage.

#include "bird.h"
#include "dropping.h"
#include "spiders.h"
#include "star.h"
#include "tigers.h"
#include "worms.h"

namespace plumora {

using TBird = TMySprite;
using TSpider1 = TMySprite2;
using TDropping = TMySprite3;
using TStar = TMySprite4;
using TTiger1 = TMySprite5;
using TTiger2 = TMySprite6;
using TWorm1 = TMySprite7;
using TWorm2 = TMySprite8;
using TWorm3 = TMySprite9;
using TSpider2 = TMySprite10;

}  // namespace plumora
