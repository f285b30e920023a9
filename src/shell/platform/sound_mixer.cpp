/*
 * Turns PCM wave bytes into 16-bit stereo at one fixed rate, then adds the sounds being played
 * into the output's buffers. ReadWaveForMixer does the costly conversion once, so Mix only has to
 * add integers. Play puts a copy on the table, Mix moves its position forward, and the copy leaves
 * when it ends or one of the halting calls removes it. The table keeps pointers to sounds, not
 * their samples.
 */
#include "sound_mixer.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "pcm_wave.h"

namespace plumora {

namespace {

// The upper bound is one step below 1.0 because +32768 does not fit in 16 bits: 1.0 gives 32767,
// -1.0 gives -32768.
int16_t ToInt16(float v) { return int16_t(std::lround(std::clamp(v, -1.0f, 32767.0f / 32768.0f) * 32768.0f)); }

// Four-point cubic (Catmull-Rom) interpolation at `t` between b and c.
float Cubic(float a, float b, float c, float d, float t) {
    // Passes through the samples themselves: t = 0 yields b and t = 1 yields c, while a and d only
    // shape the curve.
    return b + 0.5f * t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a)));
}

// Repeats the end samples for neighbours outside the sound; v must not be empty, which
// ReadWaveForMixer ensures by refusing zero frames.
float At(std::span<const float> v, long i) { return v[size_t(std::clamp(i, 0L, long(v.size()) - 1))]; }

// Resampled from `rate` to the mixer's, interleaved.
std::vector<int16_t> Resample(std::span<const float> left, std::span<const float> right, int rate) {
    const size_t inFrames = left.size();
    // Rounded up so the tail is kept: 100 frames at 48000 Hz give 91.875, so 92.
    const size_t outFrames = size_t((uint64_t(inFrames) * TSoundMixer::Rate + uint64_t(rate) - 1) / uint64_t(rate));
    std::vector<int16_t> out(outFrames * 2);
    for (size_t o = 0; o < outFrames; ++o) {
        if (rate == TSoundMixer::Rate) {
            out[2 * o] = ToInt16(left[o]);
            out[2 * o + 1] = ToInt16(right[o]);
            continue;
        }
        // Computed afresh from o, so rounding errors do not add up. At 22050 Hz, output frame 3
        // lies at 1.5: i = 1, t = 0.5.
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
    const std::optional<TPcmSound> pcm = ReadPcmWave(file);
    if (!pcm || pcm->Frames == 0) return std::nullopt;
    // One channel is heard on both; of more, the first two are played.
    const size_t frames = size_t(pcm->Frames);
    const std::span<const float> left(pcm->Channel(0), frames);
    const std::span<const float> right(pcm->Channel(pcm->Channels > 1 ? 1 : 0), frames);
    return TMixerSound{Resample(left, right, pcm->SampleRate)};
}

TSoundMixer::TCopyId TSoundMixer::Play(const TMixerSound& sound, bool looped) {
    const std::lock_guard<std::mutex> hold(Lock_);
    const TCopyId id = NextId_++;
    // An empty sound still gets an id, but it never enters the table, so Playing is false for it
    // at once.
    if (sound.Frames() > 0) Copies_.push_back({&sound, 0, looped, id});
    return id;
}

void TSoundMixer::Halt(TCopyId copy) {
    const std::lock_guard<std::mutex> hold(Lock_);
    std::erase_if(Copies_, [copy](const TCopy& c) { return c.Id == copy; });
}

void TSoundMixer::HaltAllOf(const TMixerSound& sound) {
    // Mix holds the same lock for its whole run, so once this returns no copy started earlier
    // still reads the sound's samples.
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
    // Summed in 32 bits and clipped only at the end: 30000 + 10000 becomes 32767 instead of
    // wrapping round.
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
                // A looped copy wraps within the block, without a gap, and so never meets the
                // removal test below.
                if (++copy.Frame == length && copy.Looped) copy.Frame = 0;
            }
        }
        std::erase_if(Copies_, [](const TCopy& c) { return c.Frame >= c.Sound->Frames(); });
        int16_t* to = out + 2 * done;
        for (int i = 0; i < 2 * n; ++i) to[i] = int16_t(std::clamp(sum[i], -32768, 32767));
    }
}

}  // namespace plumora
