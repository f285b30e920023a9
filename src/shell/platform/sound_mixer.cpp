#include "sound_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plumora {

namespace {

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatExtensible = 0xFFFE;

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
    int Rate = 0;
    int Bits = 0;
    int BlockAlign = 0;
};

std::optional<TFormat> ReadFormat(std::span<const uint8_t> chunk) {
    if (chunk.size() < 16) return std::nullopt;
    uint16_t tag = uint16_t(Le(chunk, 0, 2));
    // The extensible format names its sample format by a GUID whose first
    // two bytes are the plain format's tag.
    if (tag == FormatExtensible && chunk.size() >= 26) tag = uint16_t(Le(chunk, 24, 2));
    TFormat f{int(Le(chunk, 2, 2)), int(Le(chunk, 4, 4)), int(Le(chunk, 14, 2)), int(Le(chunk, 12, 2))};
    const bool bitsOk = f.Bits == 8 || f.Bits == 16 || f.Bits == 24 || f.Bits == 32;
    if (tag != FormatPcm || !bitsOk || f.Channels < 1 || f.Rate < 1 || f.Rate > 1'000'000 ||
        f.BlockAlign < f.Channels * (f.Bits / 8))
        return std::nullopt;
    return f;
}

// One sample, -1..1.
float Sample(std::span<const uint8_t> data, size_t at, int bits) {
    if (bits == 8) return (float(data[at]) - 128.0f) / 128.0f;
    const int bytes = bits / 8;
    uint32_t raw = Le(data, at, bytes) << (32 - bits);  // sign bit to the top
    return float(int32_t(raw)) / 2147483648.0f;
}

int16_t ToInt16(float v) { return int16_t(std::lround(std::clamp(v, -1.0f, 32767.0f / 32768.0f) * 32768.0f)); }

// The file's frames as left and right, -1..1, at its own rate.
void Decode(std::span<const uint8_t> data, const TFormat& f, std::vector<float>& left, std::vector<float>& right) {
    const size_t frames = data.size() / size_t(f.BlockAlign);
    left.resize(frames);
    right.resize(frames);
    const size_t step = size_t(f.Bits / 8);
    for (size_t i = 0; i < frames; ++i) {
        const size_t at = i * size_t(f.BlockAlign);
        left[i] = Sample(data, at, f.Bits);
        right[i] = f.Channels > 1 ? Sample(data, at + step, f.Bits) : left[i];
    }
}

// Four-point cubic (Catmull-Rom) interpolation at `t` between b and c.
float Cubic(float a, float b, float c, float d, float t) {
    return b + 0.5f * t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a)));
}

float At(const std::vector<float>& v, long i) { return v[size_t(std::clamp(i, 0L, long(v.size()) - 1))]; }

// Resampled from `rate` to the mixer's, interleaved.
std::vector<int16_t> Resample(const std::vector<float>& left, const std::vector<float>& right, int rate) {
    const size_t inFrames = left.size();
    const size_t outFrames = size_t((uint64_t(inFrames) * TSoundMixer::Rate + uint64_t(rate) - 1) / uint64_t(rate));
    std::vector<int16_t> out(outFrames * 2);
    for (size_t o = 0; o < outFrames; ++o) {
        if (rate == TSoundMixer::Rate) {
            out[2 * o] = ToInt16(left[o]);
            out[2 * o + 1] = ToInt16(right[o]);
            continue;
        }
        const double position = double(o) * rate / TSoundMixer::Rate;
        const long i = long(position);
        const float t = float(position - double(i));
        out[2 * o] = ToInt16(Cubic(At(left, i - 1), At(left, i), At(left, i + 1), At(left, i + 2), t));
        out[2 * o + 1] = ToInt16(Cubic(At(right, i - 1), At(right, i), At(right, i + 1), At(right, i + 2), t));
    }
    return out;
}

}  // namespace

std::optional<TMixerSound> ReadWaveForMixer(std::span<const uint8_t> file) {
    if (!Tagged(file, 0, "RIFF") || !Tagged(file, 8, "WAVE")) return std::nullopt;
    std::optional<TFormat> format;
    for (size_t at = 12; at + 8 <= file.size();) {
        const size_t size = Le(file, at + 4, 4);
        const size_t body = at + 8;
        const size_t length = std::min(size, file.size() - body);
        if (Tagged(file, at, "fmt ")) {
            format = ReadFormat(file.subspan(body, length));
            if (!format) return std::nullopt;
        } else if (Tagged(file, at, "data")) {
            if (!format) return std::nullopt;
            std::vector<float> left, right;
            Decode(file.subspan(body, length), *format, left, right);
            if (left.empty()) return std::nullopt;
            return TMixerSound{Resample(left, right, format->Rate)};
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return std::nullopt;
}

TSoundMixer::TCopyId TSoundMixer::Play(const TMixerSound& sound, bool looped) {
    const std::lock_guard<std::mutex> hold(Lock_);
    const TCopyId id = NextId_++;
    if (sound.Frames() > 0) Copies_.push_back({&sound, 0, looped, id});
    return id;
}

void TSoundMixer::Halt(TCopyId copy) {
    const std::lock_guard<std::mutex> hold(Lock_);
    std::erase_if(Copies_, [copy](const TCopy& c) { return c.Id == copy; });
}

void TSoundMixer::HaltAllOf(const TMixerSound& sound) {
    const std::lock_guard<std::mutex> hold(Lock_);
    std::erase_if(Copies_, [&sound](const TCopy& c) { return c.Sound == &sound; });
}

void TSoundMixer::HaltAll() {
    const std::lock_guard<std::mutex> hold(Lock_);
    Copies_.clear();
}

bool TSoundMixer::Playing(TCopyId copy) const {
    const std::lock_guard<std::mutex> hold(Lock_);
    return std::any_of(Copies_.begin(), Copies_.end(), [copy](const TCopy& c) { return c.Id == copy; });
}

int TSoundMixer::PlayingCount() const {
    const std::lock_guard<std::mutex> hold(Lock_);
    return int(Copies_.size());
}

void TSoundMixer::Mix(int16_t* out, int frames) {
    constexpr int Block = 512;
    int32_t sum[Block * 2];
    const std::lock_guard<std::mutex> hold(Lock_);
    for (int done = 0; done < frames; done += Block) {
        const int n = std::min(Block, frames - done);
        std::fill(sum, sum + 2 * n, 0);
        for (TCopy& copy : Copies_) {
            const std::vector<int16_t>& samples = copy.Sound->Samples;
            const size_t length = copy.Sound->Frames();
            for (int i = 0; i < n && copy.Frame < length; ++i) {
                sum[2 * i] += samples[2 * copy.Frame];
                sum[2 * i + 1] += samples[2 * copy.Frame + 1];
                if (++copy.Frame == length && copy.Looped) copy.Frame = 0;
            }
        }
        std::erase_if(Copies_, [](const TCopy& c) { return c.Frame >= c.Sound->Frames(); });
        int16_t* to = out + 2 * done;
        for (int i = 0; i < 2 * n; ++i) to[i] = int16_t(std::clamp(sum[i], -32768, 32767));
    }
}

}  // namespace plumora
