// The desktop's mixer and its reading of the game's WAVE files, without an
// output: the frames Mix hands out are what the sound card would get.
#include "sound_mixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "file_builders.h"

namespace plumora {
namespace {

// A sound of `frames` frames, every sample `level` (left) and `-level`
// (right).
TMixerSound Constant(int16_t level, size_t frames) {
    TMixerSound sound;
    for (size_t i = 0; i < frames; ++i) {
        sound.Samples.push_back(level);
        sound.Samples.push_back(int16_t(-level));
    }
    return sound;
}

std::vector<int16_t> MixFrames(TSoundMixer& mixer, int frames) {
    std::vector<int16_t> out(size_t(frames) * 2, 1234);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(SoundMixerTest, CopiesAddUpAndAreClippedAtFullScale) {
    TSoundMixer mixer;
    const TMixerSound loud = Constant(20000, 100);
    const TMixerSound soft = Constant(100, 100);
    mixer.Play(soft, false);
    EXPECT_EQ(MixFrames(mixer, 1)[0], 100);
    mixer.Play(soft, false);
    std::vector<int16_t> out = MixFrames(mixer, 1);
    EXPECT_EQ(out[0], 200) << "two copies";
    EXPECT_EQ(out[1], -200);
    mixer.Play(loud, false);
    mixer.Play(loud, false);
    out = MixFrames(mixer, 1);
    EXPECT_EQ(out[0], 32767) << "clipped, not wrapped round";
    EXPECT_EQ(out[1], -32768);
}

TEST(SoundMixerTest, ACopyEndsWithItsSoundAndSilenceFollows) {
    TSoundMixer mixer;
    const TMixerSound sound = Constant(500, 700);  // longer than one block
    const TSoundMixer::TCopyId copy = mixer.Play(sound, false);
    std::vector<int16_t> out = MixFrames(mixer, 1000);
    EXPECT_EQ(out[2 * 699], 500) << "its last frame";
    EXPECT_EQ(out[2 * 700], 0) << "silence after it";
    EXPECT_EQ(out[2 * 999 + 1], 0);
    EXPECT_FALSE(mixer.Playing(copy));
    EXPECT_EQ(mixer.PlayingCount(), 0);
    EXPECT_EQ(MixFrames(mixer, 4), std::vector<int16_t>(8, 0)) << "nothing plays: silence";
}

TEST(SoundMixerTest, ALoopedCopyStartsAgainAndHaltingStopsIt) {
    TSoundMixer mixer;
    TMixerSound ramp;
    for (int16_t v : {1, 2, 3}) ramp.Samples.insert(ramp.Samples.end(), {v, v});
    const TSoundMixer::TCopyId copy = mixer.Play(ramp, true);
    const std::vector<int16_t> out = MixFrames(mixer, 7);
    const std::vector<int16_t> left = {out[0], out[2], out[4], out[6], out[8], out[10], out[12]};
    EXPECT_EQ(left, (std::vector<int16_t>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_TRUE(mixer.Playing(copy));
    mixer.Halt(copy);
    EXPECT_FALSE(mixer.Playing(copy));
    EXPECT_EQ(MixFrames(mixer, 2), std::vector<int16_t>(4, 0));
}

TEST(SoundMixerTest, HaltingASoundStopsEveryCopyOfItAlone) {
    TSoundMixer mixer;
    const TMixerSound a = Constant(10, 50), b = Constant(1, 50);
    mixer.Play(a, false);
    mixer.Play(a, false);
    const TSoundMixer::TCopyId other = mixer.Play(b, false);
    mixer.HaltAllOf(a);
    EXPECT_EQ(mixer.PlayingCount(), 1);
    EXPECT_TRUE(mixer.Playing(other));
    EXPECT_EQ(MixFrames(mixer, 1)[0], 1);
}

// The game's formats: 16-bit at 22050 Hz and 8-bit at 11025 Hz, one
// channel, each played on both channels at the mixer's rate for as long.
TEST(SoundMixerTest, TheGamesWavesAreReadToTheMixersRate) {
    struct Case {
        const char* name;
        uint32_t rate;
        int bits;
        uint32_t frames;
    } cases[] = {{"16-bit at 22050 Hz", 22050, 16, 4649}, {"8-bit at 11025 Hz", 11025, 8, 287},
                 {"16-bit at the mixer's rate", 44100, 16, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> file = test::MakeWave(c.rate, c.bits, c.frames);
        const std::optional<TMixerSound> sound = ReadWaveForMixer(file);
        ASSERT_TRUE(sound.has_value());
        const double expected = double(c.frames) * TSoundMixer::Rate / c.rate;
        EXPECT_NEAR(double(sound->Frames()), expected, 1.0);
        // Levels -32 .. 31 (times 64 in 16 bits, plus 128 in 8): the first
        // sample is the lowest, at -32 / 127 or -2048 / 32767 of full scale.
        const double first = c.bits == 8 ? -32.0 / 128.0 * 32768 : -2048.0;
        EXPECT_NEAR(sound->Samples[0], first, 2.0);
        EXPECT_EQ(sound->Samples[0], sound->Samples[1]) << "one channel, heard on both";
        // One step of the file's rate later: the next level up.
        const size_t step = size_t(TSoundMixer::Rate / c.rate);
        const double next = c.bits == 8 ? -31.0 / 128.0 * 32768 : -1984.0;
        EXPECT_NEAR(sound->Samples[2 * step], next, 2.0);
    }
}

TEST(SoundMixerTest, WhatIsNoPcmWaveIsRefused) {
    const std::vector<uint8_t> good = test::MakeWave(22050, 16, 100);
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
    };
    std::vector<uint8_t> floatFormat = good;
    floatFormat[20] = 3;  // IEEE float
    std::vector<uint8_t> noData(good.begin(), good.begin() + 36);
    const Case cases[] = {
        {"empty", {}},
        {"cut inside the header", {'R', 'I', 'F', 'F', 0, 0}},
        {"no WAVE", std::vector<uint8_t>(good.size(), 0)},
        {"float samples", floatFormat},
        {"no data chunk", noData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ReadWaveForMixer(c.file).has_value());
    }
    std::vector<uint8_t> cut(good.begin(), good.end() - 100);  // data cut short: as long as it is
    const std::optional<TMixerSound> shorter = ReadWaveForMixer(cut);
    ASSERT_TRUE(shorter.has_value());
    EXPECT_NEAR(double(shorter->Frames()), 50 * 2.0, 1.0);
}

}  // namespace
}  // namespace plumora
