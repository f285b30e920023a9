#pragma once

#include <cstdint>
#include <vector>

namespace plumora::assetgen {

// A RIFF WAVE file, PCM mono: 16-bit signed samples, or 8-bit unsigned when
// bitsPerSample is 8. Samples are in [-1, 1] and are clamped there.
std::vector<uint8_t> EncodeWav(const std::vector<double>& samples, int sampleRate, int bitsPerSample);

}  // namespace plumora::assetgen
