/*
 * Serves the icon's pixels from the embedded files, with BirdIconSizes as the list that
 * BirdIconBitmap checks a request against.
 */
#include "icon.h"

#include <array>
#include <stdexcept>
#include <string>

#include "embedded_files.h"

namespace plumora {

std::span<const int> BirdIconSizes() {
    static constexpr std::array<int, 6> kSizes{16, 32, 48, 64, 128, 256};
    return kSizes;
}

TIconImage BirdIconBitmap(int size) {
    bool known = false;
    // Settled before a file name is built; 48 leads to icon48.rgba.
    for (int s : BirdIconSizes()) known = known || s == size;
    if (!known) throw std::invalid_argument("no icon of size " + std::to_string(size));
    const std::span<const uint8_t> bytes = EmbeddedFile("icon" + std::to_string(size) + ".rgba");
    return TIconImage{size, std::vector<uint8_t>(bytes.begin(), bytes.end())};
}

}  // namespace plumora
