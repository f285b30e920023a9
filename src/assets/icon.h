#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace plumora {

// A square picture of the bird for the program's icon: Size x Size pixels,
// top row first, four bytes per pixel (red, green, blue, alpha; alpha 0 or
// 255), as QImage::Format_RGBA8888 reads it.
struct TIconImage {
    int Size = 0;
    std::vector<uint8_t> Rgba;
};

// The sizes the icon is drawn at: 16, 32, 48, 64, 128 and 256.
std::span<const int> BirdIconSizes();

// The icon at one of BirdIconSizes(); throws std::invalid_argument for any
// other size.
TIconImage BirdIconBitmap(int size);

}  // namespace plumora
