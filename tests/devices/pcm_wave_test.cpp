// Reading RIFF WAVE files into planar float samples.
#include "pcm_wave.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "wave_table.h"
#include "file_builders.h"

namespace plumora {
namespace {

using TBytes = std::vector<uint8_t>;

// Writes the low `bytes` bytes of the value, lowest first, as RIFF numbers are stored.
void Put(TBytes& out, uint32_t value, int bytes) { test::PutLe(out, value, bytes); }

// A chunk with its tag, size and the pad byte of an odd size.
TBytes Chunk(const char* tag, const TBytes& body) {
    TBytes out(tag, tag + 4);
    // The size field counts the body without the pad byte: a body of 5 bytes says 5 but takes up
    // 6.
    Put(out, uint32_t(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2) out.push_back(0);
    return out;
}

// The outer size covers "WAVE" and the chunks but not the 8 bytes before it. A 24-byte format
// chunk and a data chunk with 6 bytes of samples give 4 + 24 + 14 = 42 in a file of 50 bytes.
TBytes Riff(std::initializer_list<TBytes> chunks) {
    TBytes body{'W', 'A', 'V', 'E'};
    for (const TBytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    TBytes out{'R', 'I', 'F', 'F'};
    Put(out, uint32_t(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// A format chunk; `blockAlign` 0 is the right one. With `subFormat` the
// extensible format carrying it.
TBytes Fmt(uint16_t format, int channels, uint32_t rate, int bits, int blockAlign = 0, int subFormat = -1) {
    // One 16-bit channel gives 2. The division drops a remainder, so 12 bits would give 1; cases
    // with odd depths pass their own block size.
    const int align = blockAlign ? blockAlign : channels * bits / 8;
    TBytes body;
    // With a sub-format, `format` is ignored and the extensible code is written in its place.
    Put(body, subFormat >= 0 ? 0xFFFE : format, 2);
    Put(body, uint32_t(channels), 2);
    Put(body, rate, 4);
    Put(body, rate * uint32_t(align), 4);
    Put(body, uint32_t(align), 2);
    Put(body, uint32_t(bits), 2);
    if (subFormat >= 0) {
        // The extension's length: 2 bytes of valid bits, 4 of channel mask, and 16 of sub-format,
        // whose first two bytes hold the format code and whose other 14 are fixed.
        Put(body, 22, 2);
        Put(body, uint32_t(bits), 2);
        Put(body, 0, 4);  // channel mask
        Put(body, uint32_t(subFormat), 2);
        const uint8_t guidRest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        body.insert(body.end(), guidRest, guidRest + 14);
    }
    return Chunk("fmt ", body);
}

TEST(PcmWaveTest, ReadsTheGamesOwnSounds) {
    // Mono, 16 bits at 22050 Hz and 8 bits at 11025 Hz, as the generator
    // writes them: every sample of the file is there.
    for (const TWaveEntry& entry : WaveCatalogue()) {
        SCOPED_TRACE(entry.Name);
        const auto sound = ReadPcmWave(entry.Wave);
        ASSERT_TRUE(sound);
        const bool knock = std::string(entry.Name) == "stuk";
        EXPECT_EQ(sound->Channels, 1);
        EXPECT_EQ(sound->SampleRate, knock ? 11025 : 22050);
        // 44 bytes come before the samples: 12 of RIFF header, 24 of format chunk and 8 of data
        // chunk header. "stuk" has one byte per frame, the others two.
        EXPECT_EQ(sound->Frames, int(entry.Wave.size() - 44) / (knock ? 1 : 2));
        EXPECT_EQ(sound->Samples.size(), size_t(sound->Frames));
        float peak = 0;
        for (const float s : sound->Samples) {
            // The range is half open because samples are divided by the negative full scale:
            // -32768 / 32768 is exactly -1, while 32767 / 32768 stays below 1.
            ASSERT_GE(s, -1.0f);
            ASSERT_LT(s, 1.0f);
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_GT(peak, 0.05f);  // not silence
    }
}

TEST(PcmWaveTest, SampleValuesOfEachDepth) {
    // The levels -32 .. 31 of the builder's saw tooth: 128 + level in
    // 8 bits, 64 x level in 16 bits.
    for (const int bits : {8, 16}) {
        SCOPED_TRACE(bits);
        const auto sound = ReadPcmWave(test::MakeWave(8000, bits, 64));
        ASSERT_TRUE(sound);
        ASSERT_EQ(sound->Frames, 64);
        for (int i = 0; i < 64; ++i) {
            const int level = i - 32;
            // In 16 bits the stored value is 64 * level, and 64 / 32768 is 1 / 512. Level 16
            // therefore reads as 0.125 from 8 bits but as 0.03125 from 16.
            EXPECT_FLOAT_EQ(sound->Samples[size_t(i)], bits == 8 ? level / 128.0f : level / 512.0f) << i;
        }
    }
    // 24 and 32 bits: the extremes and a middle value.
    TBytes data24, data32;
    // The 24-bit expectations are written as if the sample sat in the top three bytes of a 32-bit
    // integer: 0x7FFFFF becomes 0x7FFFFF00, divided by 2^31.
    for (const uint32_t v : {0x800000u, 0x7FFFFFu, 0x400000u}) Put(data24, v, 3);
    // 0xC0000000 is -2^30 as a signed number, hence -0.5. The largest value rounds to exactly
    // 1.0f, because a float cannot hold 31 significant bits.
    for (const uint32_t v : {0x80000000u, 0x7FFFFFFFu, 0xC0000000u}) Put(data32, v, 4);
    const auto s24 = ReadPcmWave(Riff({Fmt(1, 1, 48000, 24), Chunk("data", data24)}));
    const auto s32 = ReadPcmWave(Riff({Fmt(1, 1, 48000, 32), Chunk("data", data32)}));
    ASSERT_TRUE(s24 && s32);
    EXPECT_EQ(s24->Samples, (std::vector<float>{-1.0f, float(0x7FFFFF00 / 2147483648.0), 0.5f}));
    EXPECT_EQ(s32->Samples, (std::vector<float>{-1.0f, float(0x7FFFFFFF / 2147483648.0), -0.5f}));
}

TEST(PcmWaveTest, ChannelsComeApart) {
    // Interleaved left/right frames become one block per channel.
    TBytes data;
    for (int i = 0; i < 3; ++i) {
        // The casts keep the 16-bit two's complement pattern, so -1000 is written as 0xFC18.
        Put(data, uint32_t(uint16_t(int16_t(1000 * (i + 1)))), 2);
        Put(data, uint32_t(uint16_t(int16_t(-1000 * (i + 1)))), 2);
    }
    const auto sound = ReadPcmWave(Riff({Fmt(1, 2, 44100, 16), Chunk("data", data)}));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->Channels, 2);
    EXPECT_EQ(sound->Frames, 3);
    for (int i = 0; i < 3; ++i) {
        // The two sides have opposite signs, so a swapped or still interleaved channel shows at
        // once.
        EXPECT_FLOAT_EQ(sound->Channel(0)[i], 1000.0f * float(i + 1) / 32768.0f);
        EXPECT_FLOAT_EQ(sound->Channel(1)[i], -1000.0f * float(i + 1) / 32768.0f);
    }
}

TEST(PcmWaveTest, FileLayoutsItReads) {
    const TBytes samples{0x00, 0x40, 0x00, 0xC0, 0xFF, 0x7F};  // 0.5, -0.5, ~1
    const struct {
        const char* Name;
        TBytes File;
        int Frames;
    } cases[] = {
        {"plain", Riff({Fmt(1, 1, 8000, 16), Chunk("data", samples)}), 3},
        {"chunks before and between, one of odd size",
         Riff({Chunk("LIST", TBytes(5, 'x')), Fmt(1, 1, 8000, 16), Chunk("fact", TBytes(3, 0)),
               Chunk("data", samples)}),
         3},
        {"extensible with a PCM sub-format", Riff({Fmt(1, 1, 8000, 16, 0, 1), Chunk("data", samples)}), 3},
        {"data cut short by the end of the file, half a frame left over",
         [&] {
             TBytes f = Riff({Fmt(1, 1, 8000, 16), Chunk("data", samples)});
             // Counted from the end, 6 sample bytes and the 4 size bytes make 10, which is the low
             // byte of the size; this must be set before the last byte is removed. Of the 5 sample
             // bytes left, two frames are whole and the odd byte is dropped.
             f[f.size() - 10] = 100;  // the data chunk's size, now past the end
             f.pop_back();
             return f;
         }(),
         2},
        {"empty data", Riff({Fmt(1, 1, 8000, 16), Chunk("data", {})}), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto sound = ReadPcmWave(c.File);
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->Frames, c.Frames);
        if (c.Frames > 0) {
            EXPECT_FLOAT_EQ(sound->Samples[0], 0.5f);
        }
    }
}

// Some cases pass a block size so that it isn't the reason for the refusal: with no channels the
// computed one would be 0. In the stereo case the block size itself is wrong, 2 where two 16-bit
// channels need 4.
TEST(PcmWaveTest, RefusesWhatIsNoIntegerPcm) {
    const TBytes samples{0, 0, 0, 0};
    const struct {
        const char* Name;
        TBytes File;
    } cases[] = {
        {"empty", {}},
        {"not RIFF", [&] { TBytes f = Riff({Fmt(1, 1, 8000, 16), Chunk("data", samples)}); f[0] = 'X'; return f; }()},
        {"not WAVE", [&] { TBytes f = Riff({Fmt(1, 1, 8000, 16), Chunk("data", samples)}); f[8] = 'X'; return f; }()},
        {"floating point", Riff({Fmt(3, 1, 8000, 32), Chunk("data", samples)})},
        {"ADPCM", Riff({Fmt(2, 1, 8000, 4, 256), Chunk("data", samples)})},
        {"extensible, floating point", Riff({Fmt(1, 1, 8000, 32, 0, 3), Chunk("data", samples)})},
        {"12 bits", Riff({Fmt(1, 1, 8000, 12, 2), Chunk("data", samples)})},
        {"no channels", Riff({Fmt(1, 0, 8000, 16, 2), Chunk("data", samples)})},
        {"rate 0", Riff({Fmt(1, 1, 0, 16), Chunk("data", samples)})},
        {"block size not the frame's", Riff({Fmt(1, 2, 8000, 16, 2), Chunk("data", samples)})},
        {"format chunk too short", Riff({Chunk("fmt ", TBytes(14, 1)), Chunk("data", samples)})},
        {"data before the format", Riff({Chunk("data", samples), Fmt(1, 1, 8000, 16)})},
        {"no data", Riff({Fmt(1, 1, 8000, 16)})},
        {"a chunk that claims more than the file before the data",
         [&] {
             TBytes f = Riff({Fmt(1, 1, 8000, 16), Chunk("LIST", TBytes(2, 0)), Chunk("data", samples)});
             // 12 bytes of RIFF header, the 24-byte format chunk and the 4-byte tag lead to the
             // size field, whose highest byte is the fourth. The chunk now claims 0x7F000002
             // bytes, so the data chunk behind it cannot be reached.
             f[12 + 24 + 4 + 3] = 0x7F;  // the LIST chunk's size, high byte
             return f;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_FALSE(ReadPcmWave(c.File));
    }
}

}  // namespace
}  // namespace plumora
