#include "spiders.h"

#include <array>

#include "engine.h"

namespace plumora {

namespace {

constexpr double kUpperTurn = 300;
// Where a spider waits on a stage it is absent from: below its band.
constexpr double kParkedY = 450;

// The lower turning point per stage (index 1..4); 0 where never present.
constexpr std::array<double, 5> kSpider1LowerTurn{0, 80, 100, 120, 120};
constexpr std::array<double, 5> kSpider2LowerTurn{0, 0, 150, 130, 80};

// One spider's Step on the current stage. The bounds are turning points: the
// direction flips after the spider passed one, so it goes 2 px beyond it.
template <uint8_t FirstStage>
void SpiderStep(TImageSprite& spider, int moveCount, const TPresenceFlags<FirstStage>& flags,
                int8_t& dir, const std::array<double, 5>& lowerTurn) {
    const uint8_t stage = GameState.Stage;
    switch (PresenceOn(flags, stage)) {
        case TStagePresence::NoStage:
            return;
        case TStagePresence::NeverPresent:
        case TStagePresence::Parked:
            spider.Y = kParkedY;
            return;
        case TStagePresence::Active:
            spider.TImageSprite::Step(moveCount);
            spider.PixelPrecise = true;
            spider.Y = spider.Y + dir;
            if (spider.Y > kUpperTurn) dir = -2;
            if (spider.Y < lowerTurn[stage]) dir = 2;
            return;
    }
}

}  // namespace

void TMySprite2::Step(int moveCount) {
    SpiderStep(*this, moveCount, GameState.Spider1Alive, GameState.Spider1Dir, kSpider1LowerTurn);
}

void TMySprite10::Step(int moveCount) {
    SpiderStep(*this, moveCount, GameState.Spider2Alive, GameState.Spider2Dir, kSpider2LowerTurn);
}

}  // namespace plumora
