// The site's icon file: a PNG read back here chunk by chunk.
#include "png_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "icon.h"

namespace plumora {
namespace {

// Reads an encoded PNG back with a small decoder of its own and compares it with the icon it was
// made from. Chunks splits the file and checks each CRC, Unstore unwraps the zlib stream in IDAT,
// and the test then drops each row's filter byte to get the pixels. The decoder knows stored
// blocks alone, so a writer that really compressed would fail here even with a valid file.
uint32_t Be(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}

// The CRC-32 of PNG and zip, bit by bit (no table to get wrong the same way).
uint32_t SlowCrc(const uint8_t* p, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // 0u - (c & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is XORed in without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

struct TChunk {
    std::string Type;
    std::vector<uint8_t> Data;
};

// The chunks of a PNG file, each CRC checked.
std::vector<TChunk> Chunks(const std::vector<uint8_t>& file) {
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(file.size() > 8 && std::equal(signature, signature + 8, file.begin()));
    std::vector<TChunk> chunks;
    size_t at = 8;
    // 12 bytes is the smallest chunk: length, type and CRC of four bytes each around no data, as
    // in IEND.
    while (at + 12 <= file.size()) {
        const uint32_t length = Be(file, at);
        EXPECT_LE(at + 12 + length, file.size());
        TChunk c{std::string(file.begin() + long(at + 4), file.begin() + long(at + 8)),
                 std::vector<uint8_t>(file.begin() + long(at + 8), file.begin() + long(at + 8 + length))};
        // The CRC covers type and data but not the length field.
        EXPECT_EQ(Be(file, at + 8 + length), SlowCrc(file.data() + at + 4, length + 4)) << c.Type;
        chunks.push_back(c);
        at += 12 + length;
    }
    EXPECT_EQ(at, file.size());
    return chunks;
}

// Undoes a zlib stream of stored blocks, checking its Adler-32.
std::vector<uint8_t> Unstore(const std::vector<uint8_t>& z) {
    std::vector<uint8_t> raw;
    EXPECT_EQ(z[0], 0x78);
    EXPECT_EQ((z[0] * 256 + z[1]) % 31, 0);  // the header's check
    size_t at = 2;
    for (bool last = false; !last;) {
        // Bit 0 marks the last block; the bits above it must be zero for a stored one.
        last = z[at] & 1;
        EXPECT_EQ(z[at] >> 1, 0) << "a stored block";
        // Little-endian, unlike PNG's own numbers, and followed by its complement: 4128 is 20 10,
        // then DF EF in hex.
        const size_t n = z[at + 1] | (z[at + 2] << 8);
        EXPECT_EQ(n, size_t(uint16_t(~(z[at + 3] | (z[at + 4] << 8)))));
        raw.insert(raw.end(), z.begin() + long(at + 5), z.begin() + long(at + 5 + n));
        at += 5 + n;
    }
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ(Be(z, at), (b << 16) | a);
    EXPECT_EQ(at + 4, z.size());
    return raw;
}

TEST(PngWriterTest, TheBirdIconReadsBackPixelForPixel) {
    // 32 pixels fit one stored block; 256 need several.
    for (const int size : {32, 256}) {
        SCOPED_TRACE(size);
        const TIconImage icon = BirdIconBitmap(size);
        const std::vector<TChunk> chunks = Chunks(EncodePng(icon));
        ASSERT_EQ(chunks.size(), 3u);
        EXPECT_EQ(chunks[0].Type, "IHDR");
        EXPECT_EQ(chunks[1].Type, "IDAT");
        EXPECT_EQ(chunks[2].Type, "IEND");
        const std::vector<uint8_t>& h = chunks[0].Data;
        ASSERT_EQ(h.size(), 13u);
        EXPECT_EQ(Be(h, 0), uint32_t(size));
        EXPECT_EQ(Be(h, 4), uint32_t(size));
        EXPECT_EQ(std::vector<uint8_t>(h.begin() + 8, h.end()), (std::vector<uint8_t>{8, 6, 0, 0, 0}));
        const std::vector<uint8_t> raw = Unstore(chunks[1].Data);
        // Each row is a filter byte plus four bytes a pixel: 32 * 129 = 4128 bytes, or 256 * 1025
        // = 262400, just over four blocks of 65535.
        ASSERT_EQ(raw.size(), size_t(size) * (1 + size_t(size) * 4));
        std::vector<uint8_t> pixels;
        for (int y = 0; y < size; ++y) {
            const auto row = raw.begin() + long(y) * (1 + size * 4);
            EXPECT_EQ(*row, 0) << "row " << y << " unfiltered";
            pixels.insert(pixels.end(), row + 1, row + 1 + size * 4);
        }
        EXPECT_EQ(pixels, icon.Rgba);
    }
}

TEST(PngWriterTest, RefusesBytesThatDoNotMatchTheSize) {
    EXPECT_THROW(EncodePng(TIconImage{4, std::vector<uint8_t>(4 * 4 * 4 - 1)}), std::invalid_argument);
    // Here the byte count does match, 0 for 0 pixels, so the size itself must be refused.
    EXPECT_THROW(EncodePng(TIconImage{0, {}}), std::invalid_argument);
}

}  // namespace
}  // namespace plumora
