/*
 * Walks the chunks of a RIFF WAVE held in memory and turns its integer samples into planar floats.
 * The format chunk goes through ReadFormat, whose checks the data chunk then relies on for its
 * sizes and divisions, so the format has to come first. The first data chunk ends the walk, each
 * of its samples being scaled by SampleAt. Whatever cannot be read gives an empty result, not an
 * exception.
 */
#include "pcm_wave.h"

#include <algorithm>
#include <cstring>

namespace plumora {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 32;

// Little-endian read with no bounds check: the caller makes sure that at + count lies inside the
// span. The bytes 0x44 0xAC give 0xAC44, which is 44100.
uint32_t Le(std::span<const uint8_t> bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value |= uint32_t(bytes[at + size_t(i)]) << (8 * i);
    return value;
}

bool Tagged(std::span<const uint8_t> bytes, size_t at, const char* tag) {
    return bytes.size() >= at + 4 && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

struct TFormat {
    int Channels = 0;
    int SampleRate = 0;
    int BitsPerSample = 0;
    int BlockAlign = 0;
};

std::optional<TFormat> ReadFormat(std::span<const uint8_t> chunk) {
    if (chunk.size() < 16) return std::nullopt;
    uint16_t tag = uint16_t(Le(chunk, 0, 2));
    TFormat f;
    f.Channels = int(Le(chunk, 2, 2));
    f.SampleRate = int(Le(chunk, 4, 4));
    f.BlockAlign = int(Le(chunk, 12, 2));
    f.BitsPerSample = int(Le(chunk, 14, 2));
    // The extensible format names its real one by the first two bytes of
    // its sub-format GUID.
    if (tag == kFormatExtensible && chunk.size() >= 26) tag = uint16_t(Le(chunk, 24, 2));
    if (tag != kFormatPcm) return std::nullopt;
    const int bytes = f.BitsPerSample / 8;
    // Only whole bytes per sample, 1 to 4, pass, as SampleAt handles just these widths; 12 bits
    // are refused.
    if (f.BitsPerSample % 8 != 0 || bytes < 1 || bytes > 4) return std::nullopt;
    // A rate of 2^31 or more turns negative as an int and is refused here too.
    if (f.Channels < 1 || f.Channels > kMaxChannels || f.SampleRate <= 0) return std::nullopt;
    // Frames must be packed without gaps, for instance 2 channels of 2 bytes in a block of 4,
    // because the reader steps from sample to sample by the sample width alone.
    if (f.BlockAlign != f.Channels * bytes) return std::nullopt;
    return f;
}

float SampleAt(const uint8_t* p, int bytes) {
    switch (bytes) {
        // Eight-bit samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives about
        // 0.992.
        case 1: return float(int(p[0]) - 128) / 128.0f;
        case 2: return float(int16_t(uint16_t(p[0] | (p[1] << 8)))) / 32768.0f;
        case 3: {
            // The three bytes go into the top of the word so that their sign bit becomes its sign
            // bit; 0x800000 gives exactly -1.
            const int32_t v = int32_t((uint32_t(p[0]) << 8) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 24));
            return float(double(v) / 2147483648.0);
        }
        default: {
            const int32_t v = int32_t(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) |
                                      (uint32_t(p[3]) << 24));
            return float(double(v) / 2147483648.0);
        }
    }
}

}  // namespace

std::optional<TPcmSound> ReadPcmWave(std::span<const uint8_t> file) {
    if (file.size() < 12 || !Tagged(file, 0, "RIFF") || !Tagged(file, 8, "WAVE")) return std::nullopt;
    std::optional<TFormat> format;
    size_t at = 12;
    while (at + 8 <= file.size()) {
        const size_t size = Le(file, at + 4, 4);
        const size_t body = at + 8;
        const size_t available = std::min(size, file.size() - body);
        if (Tagged(file, at, "fmt ")) {
            format = ReadFormat(file.subspan(body, available));
            if (!format) return std::nullopt;
        } else if (Tagged(file, at, "data")) {
            if (!format) return std::nullopt;  // the format comes first
            const int bytes = format->BitsPerSample / 8;
            TPcmSound sound;
            sound.Channels = format->Channels;
            sound.SampleRate = format->SampleRate;
            // Rounds down, so a partial last frame is dropped: 10 bytes in blocks of 4 make 2
            // frames, and the loop below stays within the available bytes.
            sound.Frames = int(available / size_t(format->BlockAlign));
            sound.Samples.resize(size_t(sound.Channels) * size_t(sound.Frames));
            const uint8_t* p = file.data() + body;
            // The file interleaves the channels, the result keeps them apart: with 3 frames, frame
            // 1 of channel 1 lands at index 1 * 3 + 1 = 4.
            for (int i = 0; i < sound.Frames; ++i)
                for (int c = 0; c < sound.Channels; ++c, p += bytes)
                    sound.Samples[size_t(c) * size_t(sound.Frames) + size_t(i)] = SampleAt(p, bytes);
            return sound;
        }
        // Chunks are padded to an even size.
        if (size > file.size()) break;
        // A body of 5 bytes at offset 20 puts the next chunk at 26.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace plumora
