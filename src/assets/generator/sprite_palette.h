#pragma once

#include <vector>

#include "colour.h"

namespace plumora::assetgen {

// The shades every sprite is painted with. All 8-bit sprites carry the same
// colour table (SpritePalette()); the 4-bit spider carries a subset. No shade
// is close to white, so nothing in a figure can be mistaken for the white
// that stands for "transparent".
namespace ink {
const Rgb kOutline = Hex(0x1C1626);  // the dark line around every figure
const Ramp& BirdBlue();
const Ramp& BirdYellow();
const Ramp& BirdCheek();
const Ramp& Beak();
const Ramp& TigerOrange();
const Ramp& TigerCream();
const Ramp& TigerStripe();
const Ramp& WormPink();
const Ramp& SpiderBody();
const Ramp& SpiderMark();
const Ramp& SpiderEye();
const Ramp& StarGold();
const Ramp& StarEye();
const Ramp& Leaf();
const Ramp& Grey();
const Rgb kEyeShine = Hex(0xC8D2E2);
}  // namespace ink

// The dropping's one colour: nearly white, so that it shows on every stage's
// sky (its picture's transparent colour is black, not white).
constexpr Rgb kDropping = Hex(0xFFFCF2);

// The colour table of the 8-bit sprites: white first, then every ramp.
const std::vector<Rgb>& SpritePalette();

// The darker shade of a palette colour, `steps` down its ramp (the colour
// itself if it is the darkest or belongs to no ramp).
Rgb Darker(Rgb colour, int steps = 1);
Rgb Lighter(Rgb colour, int steps = 1);

}  // namespace plumora::assetgen
