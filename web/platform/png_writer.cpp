/*
 * Builds a PNG in memory from a signature and three chunks. EncodePng lays the rows out with their
 * filter bytes, StoredZlib wraps them uncompressed with an Adler-32 at the end, and PutChunk
 * frames each part with its length and CRC. Multi-byte numbers are big-endian, except the block
 * lengths inside the deflate stream, which are little-endian.
 */
#include "png_writer.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

namespace plumora {

namespace {

void PutBe(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

uint32_t Crc32(const uint8_t* data, size_t size) {
    // The table is built on the first call and kept; each entry is the CRC step for one byte
    // value, worked out bit by bit from the low end.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t Adler32(const std::vector<uint8_t>& data) {
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        // Reducing after every byte keeps both sums below 65521, so they fit the 16-bit halves of
        // the result and the additions cannot overflow.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// Length, type, data, and the CRC of type and data.
void PutChunk(std::vector<uint8_t>& out, std::string_view type, const std::vector<uint8_t>& data) {
    PutBe(out, uint32_t(data.size()));
    // The CRC starts at the type; the length just written stays outside it.
    const size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    PutBe(out, Crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored deflate blocks (at most 65535 bytes each).
std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> out{0x78, 0x01};
    size_t at = 0;
    // The body runs at least once, so empty input still gets the final block a deflate stream
    // needs. A 128-pixel icon has 128 * 513 = 65664 raw bytes and makes two blocks, of 65535 and
    // 129 bytes.
    do {
        const size_t n = std::min<size_t>(raw.size() - at, 65535);
        const bool last = at + n == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(uint8_t(n));
        out.push_back(uint8_t(n >> 8));
        // A stored block repeats its length with the bits inverted, as a check for the reader.
        out.push_back(uint8_t(~n));
        out.push_back(uint8_t(~n >> 8));
        out.insert(out.end(), raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + n));
        at += n;
    } while (at < raw.size());
    PutBe(out, Adler32(raw));
    return out;
}

}  // namespace

std::vector<uint8_t> EncodePng(const TIconImage& picture) {
    const int size = picture.Size;
    // The row copies below rely on this size check to stay inside the picture.
    if (size < 1 || picture.Rgba.size() != size_t(size) * size_t(size) * 4)
        throw std::invalid_argument("an icon picture must be square with 4 bytes a pixel");
    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBe(header, uint32_t(size));
    PutBe(header, uint32_t(size));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, not interlaced
    PutChunk(out, "IHDR", header);
    // Each row after a filter byte of 0 (none).
    std::vector<uint8_t> raw;
    const size_t stride = size_t(size) * 4;
    for (int y = 0; y < size; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), picture.Rgba.begin() + std::ptrdiff_t(y * stride),
                   picture.Rgba.begin() + std::ptrdiff_t((y + 1) * stride));
    }
    PutChunk(out, "IDAT", StoredZlib(raw));
    PutChunk(out, "IEND", {});
    return out;
}

}  // namespace plumora
