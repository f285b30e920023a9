/*
 * Holds the sprite colours as ramps that run from dark to light and moves a colour along its own
 * ramp. Painters pick shades by index, while Darker and Lighter start from a colour already on the
 * canvas and search the ramps for it. The ramps are built on first use, so no start-up order
 * between source files matters. AllRamps feeds both that search and the colour table, so a ramp
 * left out of it would be missing from both.
 */
#include "sprite_palette.h"

namespace plumora::assetgen {

namespace ink {

const Ramp& BirdBlue() {
    static const Ramp r{Hex(0x1E2A5C), Hex(0x27408E), Hex(0x2F5DC0), Hex(0x3F82DE), Hex(0x66A8EE), Hex(0x96CAF4)};
    return r;
}
const Ramp& BirdYellow() {
    static const Ramp r{Hex(0x7A5418), Hex(0xB8841E), Hex(0xE4B42A), Hex(0xF6D24E), Hex(0xFBE68C)};
    return r;
}
const Ramp& BirdCheek() {
    static const Ramp r{Hex(0x8C93A8), Hex(0xB2BACB), Hex(0xCDD4E0)};
    return r;
}
const Ramp& Beak() {
    static const Ramp r{Hex(0x7C3414), Hex(0xC05C1C), Hex(0xEE8C28), Hex(0xF8B45A)};
    return r;
}
// The tiger's leg bands are drawn only over shades 0 to 3, so inserting a shade here moves where
// they end.
const Ramp& TigerOrange() {
    static const Ramp r{Hex(0x5C1C08), Hex(0x92300A), Hex(0xC64A10), Hex(0xE4661C), Hex(0xF08A38), Hex(0xF6AC62)};
    return r;
}
const Ramp& TigerCream() {
    static const Ramp r{Hex(0x9C8466), Hex(0xCCB690), Hex(0xEADCB6)};
    return r;
}
// The tiger uses 0 for stripe cores, 1 for leg bands and 2 for the brown edges.
const Ramp& TigerStripe() {
    static const Ramp r{Hex(0x1A1210), Hex(0x2E1E16), Hex(0x46301E)};
    return r;
}
const Ramp& WormPink() {
    static const Ramp r{Hex(0x6A2238), Hex(0xA23E56), Hex(0xD06478), Hex(0xEA8C96), Hex(0xF4B4B2)};
    return r;
}
const Ramp& SpiderBody() {
    static const Ramp r{Hex(0x231A30), Hex(0x3A2A4C), Hex(0x574270), Hex(0x7C6496)};
    return r;
}
const Ramp& SpiderMark() {
    static const Ramp r{Hex(0x8E1C26), Hex(0xD23A30), Hex(0xF27A3C)};
    return r;
}
const Ramp& SpiderEye() {
    static const Ramp r{Hex(0xC89A16), Hex(0xF6E048)};
    return r;
}
// The star's faces take shades 1 to 5, so the ramp needs six entries.
const Ramp& StarGold() {
    static const Ramp r{Hex(0x7A3E0A), Hex(0xB86A10), Hex(0xE49A1C), Hex(0xF6C232), Hex(0xFADF6A), Hex(0xFCEC9E)};
    return r;
}
const Ramp& StarEye() {
    static const Ramp r{Hex(0x5A0E16), Hex(0xB81E24), Hex(0xE84C2C)};
    return r;
}
const Ramp& Leaf() {
    static const Ramp r{Hex(0x1E4A24), Hex(0x2E7032), Hex(0x4A9A3A), Hex(0x7CC250), Hex(0xB0DC6E)};
    return r;
}
const Ramp& Grey() {
    static const Ramp r{Hex(0x3A3A44), Hex(0x5C5C68), Hex(0x82828E), Hex(0xA8A8B2)};
    return r;
}

}  // namespace ink

namespace {

// Pointers stay valid because the ramps are static objects.
const std::vector<const Ramp*>& AllRamps() {
    static const std::vector<const Ramp*> ramps{
        &ink::BirdBlue(),    &ink::BirdYellow(), &ink::BirdCheek(),   &ink::Beak(),       &ink::TigerOrange(),
        &ink::TigerCream(),  &ink::TigerStripe(), &ink::WormPink(),   &ink::SpiderBody(), &ink::SpiderMark(),
        &ink::SpiderEye(),   &ink::StarGold(),   &ink::StarEye(),     &ink::Leaf(),       &ink::Grey()};
    return ramps;
}

// The first ramp holding the colour decides, so a shade shared by two ramps would always follow
// the earlier one. The index i + steps is passed on unchecked and may be negative: Ramp's own
// indexing has to hold it at the ends. One step down from 0x2F5DC0, entry 2 of BirdBlue, gives
// 0x27408E.
Rgb Step(Rgb colour, int steps) {
    for (const Ramp* ramp : AllRamps())
        for (int i = 0; i < ramp->Size(); ++i)
            if ((*ramp)[i] == colour) return (*ramp)[i + steps];
    return colour;
}

}  // namespace

const std::vector<Rgb>& SpritePalette() {
    static const std::vector<Rgb> palette = [] {
        // These three come before the 62 ramp shades, 65 entries in all, well within the 256 an
        // 8-bit pixel can index. Reordering AllRamps renumbers the table.
        std::vector<Rgb> p{kWhite, ink::kOutline, ink::kEyeShine};
        for (const Ramp* ramp : AllRamps()) p.insert(p.end(), ramp->Shades().begin(), ramp->Shades().end());
        return p;
    }();
    return palette;
}

Rgb Darker(Rgb colour, int steps) { return Step(colour, -steps); }
Rgb Lighter(Rgb colour, int steps) { return Step(colour, steps); }

}  // namespace plumora::assetgen
