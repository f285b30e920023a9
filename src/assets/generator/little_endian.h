#pragma once

#include <cstdint>
#include <vector>

namespace plumora::assetgen {

// Append a 16- or 32-bit value low byte first, as BMP and WAV headers hold
// their numbers.
inline void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace plumora::assetgen
