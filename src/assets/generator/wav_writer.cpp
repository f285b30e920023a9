#include "wav_writer.h"

#include <algorithm>
#include <cmath>

#include "little_endian.h"

namespace plumora::assetgen {

namespace {

// A chunk's four-letter name; the array type lets only four-letter literals
// in, so no shorter string is read past its end.
void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

}  // namespace

std::vector<uint8_t> EncodeWav(const std::vector<double>& samples, int sampleRate, int bitsPerSample) {
    const uint32_t bytesPerSample = uint32_t(bitsPerSample / 8);
    const uint32_t dataSize = uint32_t(samples.size()) * bytesPerSample;
    std::vector<uint8_t> out;
    out.reserve(44 + dataSize);
    PutTag(out, "RIFF");
    Put32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, uint32_t(sampleRate));
    Put32(out, uint32_t(sampleRate) * bytesPerSample);
    Put16(out, bytesPerSample);
    Put16(out, uint32_t(bitsPerSample));
    PutTag(out, "data");
    Put32(out, dataSize);
    for (double s : samples) {
        const double v = std::clamp(s, -1.0, 1.0);
        if (bitsPerSample == 8) {
            out.push_back(uint8_t(std::lround(128.0 + v * 127.0)));
        } else {
            Put16(out, uint16_t(int16_t(std::lround(v * 32767.0))));
        }
    }
    return out;
}

}  // namespace plumora::assetgen
