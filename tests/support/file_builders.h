#pragma once

// Builders for the file formats the platform layer reads: BMP pictures and
// RIFF WAVE sounds, byte for byte as a file would hold them. The one BMP
// builder of the tests (paletted or 24-bit, either row order) and the
// program's own WAV encoder.

#include <cstdint>
#include <vector>

#include "wav_writer.h"
#include "rect.h"

namespace plumora::test {

inline void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

// A paletted BMP (1, 4 or 8 bits) from top-down palette indices, or a 24-bit
// one from top-down colours when the palette is empty. Rows are written
// bottom-up unless topDown.
inline std::vector<uint8_t> MakeBmp(int width, int height, int bitCount, const std::vector<TColor>& palette,
                                    const std::vector<uint32_t>& pixels, bool topDown = false) {
    const uint32_t stride = ((uint32_t(width) * bitCount + 31) / 32) * 4;
    const uint32_t paletteBytes = uint32_t(palette.size()) * 4;
    const uint32_t dataOffset = 14 + 40 + paletteBytes;
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    PutLe(out, dataOffset + stride * uint32_t(height), 4);
    PutLe(out, 0, 4);
    PutLe(out, dataOffset, 4);
    PutLe(out, 40, 4);
    PutLe(out, uint32_t(width), 4);
    PutLe(out, uint32_t(topDown ? -height : height), 4);
    PutLe(out, 1, 2);
    PutLe(out, uint32_t(bitCount), 2);
    PutLe(out, 0, 4);  // no compression
    PutLe(out, stride * uint32_t(height), 4);
    PutLe(out, 2835, 4);
    PutLe(out, 2835, 4);
    PutLe(out, uint32_t(palette.size()), 4);
    PutLe(out, 0, 4);
    for (TColor c : palette) {
        out.push_back(BlueOf(c));
        out.push_back(GreenOf(c));
        out.push_back(RedOf(c));
        out.push_back(0);
    }
    for (int fileRow = 0; fileRow < height; ++fileRow) {
        const int y = topDown ? fileRow : height - 1 - fileRow;
        std::vector<uint8_t> row(stride, 0);
        for (int x = 0; x < width; ++x) {
            const uint32_t v = pixels[size_t(y) * width + x];
            if (bitCount == 24) {
                row[size_t(x) * 3] = BlueOf(v);
                row[size_t(x) * 3 + 1] = GreenOf(v);
                row[size_t(x) * 3 + 2] = RedOf(v);
            } else if (bitCount == 8) {
                row[size_t(x)] = uint8_t(v);
            } else if (bitCount == 4) {
                row[size_t(x) / 2] |= uint8_t((v & 0x0F) << ((x % 2) ? 0 : 4));
            } else {
                row[size_t(x) / 8] |= uint8_t((v & 1) << (7 - x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// A PCM RIFF WAVE file of `frames` mono samples (a quiet saw tooth), laid
// out as the game's sounds are: 44 header bytes, then the samples unpadded.
// Written by the asset generator's own encoder.
inline std::vector<uint8_t> MakeWave(uint32_t sampleRate, int bitsPerSample, uint32_t frames) {
    std::vector<double> samples;
    samples.reserve(frames);
    // Levels -32 .. 31: 128 + level in 8 bits, 64 x level in 16 bits.
    const double step = bitsPerSample == 8 ? 1.0 / 127.0 : 64.0 / 32767.0;
    for (uint32_t i = 0; i < frames; ++i) samples.push_back((int(i % 64) - 32) * step);
    return assetgen::EncodeWav(samples, int(sampleRate), bitsPerSample);
}

}  // namespace plumora::test
