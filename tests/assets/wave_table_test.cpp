#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "wave_table.h"
#include "sound_figures.h"

namespace plumora {
namespace {

struct WaveRow {
    const char* Name;
    int Rate;
    int Bits;
    int Frames;
    size_t FileSize;
};

constexpr WaveRow kTable[] = {
    {"koniec", 22050, 16, 13256, 26556},
    {"zdech", 22050, 16, 4649, 9342},
    {"stuk", 11025, 8, 287, 331},
};

uint32_t Le32(std::span<const uint8_t> b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t Le16(std::span<const uint8_t> b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
std::string Tag(std::span<const uint8_t> b, size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); }

// The samples of a mono PCM file, scaled to [-1, 1].
std::vector<double> Samples(std::span<const uint8_t> wave, int bits) {
    std::vector<double> out;
    for (size_t at = 44; at < wave.size(); at += size_t(bits / 8))
        out.push_back(bits == 8 ? (wave[at] - 128) / 128.0 : int16_t(Le16(wave, at)) / 32768.0);
    return out;
}

TEST(WaveTable, HoldsTheThreeSoundsInOrder) {
    const auto table = WaveCatalogue();
    ASSERT_EQ(table.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_STREQ(table[i].Name, kTable[i].Name);
}

TEST(WaveTable, EachSoundIsACompleteRiffWaveOfTheTablesFormat) {
    for (size_t i = 0; i < 3; ++i) {
        const WaveRow& row = kTable[i];
        SCOPED_TRACE(row.Name);
        const std::span<const uint8_t> w = WaveCatalogue()[i].Wave;
        ASSERT_EQ(w.size(), row.FileSize);
        EXPECT_EQ(Tag(w, 0), "RIFF");
        EXPECT_EQ(Le32(w, 4), row.FileSize - 8);
        EXPECT_EQ(Tag(w, 8), "WAVE");
        EXPECT_EQ(Tag(w, 12), "fmt ");
        EXPECT_EQ(Le32(w, 16), 16u);
        EXPECT_EQ(Le16(w, 20), 1);  // PCM
        EXPECT_EQ(Le16(w, 22), 1);  // mono
        EXPECT_EQ(Le32(w, 24), uint32_t(row.Rate));
        EXPECT_EQ(Le32(w, 28), uint32_t(row.Rate * row.Bits / 8));
        EXPECT_EQ(Le16(w, 32), row.Bits / 8);
        EXPECT_EQ(Le16(w, 34), row.Bits);
        EXPECT_EQ(Tag(w, 36), "data");
        EXPECT_EQ(Le32(w, 40), uint32_t(row.Frames * row.Bits / 8));
    }
}

TEST(WaveTable, SoundsAreAudibleUnclippedAndStartAndEndInSilence) {
    for (size_t i = 0; i < 3; ++i) {
        const WaveRow& row = kTable[i];
        SCOPED_TRACE(row.Name);
        const std::vector<double> s = Samples(WaveCatalogue()[i].Wave, row.Bits);
        ASSERT_EQ(int(s.size()), row.Frames);
        double peak = 0;
        for (double v : s) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.3) << "too quiet";
        EXPECT_LT(peak, 0.95) << "clipped or at the limit";
        // No click: the first and last samples are (nearly) silent.
        const double quiet = row.Bits == 8 ? 1.5 / 128 : 0.002;
        EXPECT_LE(std::abs(s.front()), quiet);
        EXPECT_LE(std::abs(s.back()), quiet);
    }
}

// Laptop speakers give almost nothing below 400 Hz: the two short sounds must
// carry their character between 0.5 and 4 kHz and be about as loud as
// "koniec" there.
TEST(WaveTable, TheShortSoundsLiveInTheMidBandAndAreNearlyAsLoudAsKoniec) {
    const auto table = WaveCatalogue();
    const tools::SoundFigures koniec = tools::Analyse(tools::ReadWave(table[0].Wave));
    for (size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE(table[i].Name);
        const tools::SoundFigures f = tools::Analyse(tools::ReadWave(table[i].Wave));
        EXPECT_GE(f.Share, 0.40);
        EXPECT_GE(f.LevelA, koniec.LevelA - 3.0);
    }
}

// The measure itself: a 1 kHz tone is all mid band and at 0 dB(A) of full
// scale; a 125 Hz tone is outside it and A-weighting takes 16.1 dB off.
TEST(WaveTable, TheMidBandMeasureReadsKnownTones) {
    struct Case {
        double Hz, Share, LevelA;
    };
    for (const Case& c : {Case{1000, 1.0, 0.0}, Case{125, 0.0, -16.1}}) {
        SCOPED_TRACE(c.Hz);
        tools::Pcm pcm;
        pcm.Rate = 22050;
        for (int i = 0; i < 4410; ++i) pcm.Samples.push_back(std::sin(2 * 3.14159265358979 * c.Hz * i / 22050));
        const tools::SoundFigures f = tools::Analyse(pcm);
        EXPECT_NEAR(f.Share, c.Share, 0.01);
        EXPECT_NEAR(f.LevelA, c.LevelA, 0.5);
    }
}

}  // namespace
}  // namespace plumora
