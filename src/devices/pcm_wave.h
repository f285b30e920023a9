#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace plumora {

// A sound read from a WAVE file: float samples in -1..1, one block per
// channel (planar), at the file's own rate. Each shell's sound device
// converts it to what its output takes (WebAudio's buffers, the desktop
// mixer's 16-bit stereo).
struct TPcmSound {
    int Channels = 0;
    int SampleRate = 0;
    int Frames = 0;
    std::vector<float> Samples;  // Channels blocks of Frames samples each

    const float* Channel(int c) const { return Samples.data() + size_t(c) * size_t(Frames); }
};

// Reads a complete RIFF WAVE file of integer PCM: 8-bit unsigned or 16-,
// 24- or 32-bit signed samples, any number of channels (also in the
// extensible format with a PCM sub-format). Chunks it does not need are
// skipped; a data chunk cut short by the end of the file counts as long as
// what is there. Nothing for any other file.
std::optional<TPcmSound> ReadPcmWave(std::span<const uint8_t> file);

}  // namespace plumora
