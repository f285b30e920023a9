/*
 * Turns a canvas into the bytes of an indexed BMP: headers, full colour table, then packed rows.
 * Pixels become palette indices through a map keyed on the packed colour, and ColoursUsed spots
 * repeats with the same key. It skips empty pixels, so a palette built from its result still needs
 * the `empty` colour if the picture has gaps.
 */
#include "bmp_writer.h"

#include <cstdio>
#include <map>
#include <stdexcept>

#include "little_endian.h"

namespace plumora::assetgen {

namespace {

uint32_t Key(Rgb c) { return (uint32_t(c.R) << 16) | (uint32_t(c.G) << 8) | c.B; }

}  // namespace

std::vector<uint8_t> EncodeIndexedBmp(const Canvas& picture, int bitCount, const std::vector<Rgb>& palette,
                                      Rgb empty) {
    const size_t entries = size_t(1) << bitCount;
    if (palette.size() > entries) throw std::runtime_error("palette larger than the bit depth allows");
    std::map<uint32_t, uint8_t> lookup;
    for (size_t i = palette.size(); i-- > 0;) lookup[Key(palette[i])] = uint8_t(i);  // first entry wins
    auto indexOf = [&](Rgb c) {
        auto it = lookup.find(Key(c));
        if (it == lookup.end()) {
            char text[64];
            std::snprintf(text, sizeof text, "colour #%06X is not in the palette", unsigned(Key(c)));
            throw std::runtime_error(text);
        }
        return it->second;
    };

    const int width = picture.Width(), height = picture.Height();
    // Rows are padded to whole 32-bit words: 271 pixels at 4 bits are 1084 bits, which gives 34
    // words or 136 bytes.
    const size_t stride = ((size_t(width) * size_t(bitCount) + 31) / 32) * 4;
    const uint32_t offset = uint32_t(14 + 40 + entries * 4);
    const uint32_t imageSize = uint32_t(stride * size_t(height));

    std::vector<uint8_t> out;
    out.reserve(offset + imageSize);
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + imageSize);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, uint32_t(width));
    // A positive height tells BMP readers that the bottom row comes first, matching the row loop
    // below.
    Put32(out, uint32_t(height));
    Put16(out, 1);
    Put16(out, uint32_t(bitCount));
    Put32(out, 0);          // no compression
    Put32(out, imageSize);
    Put32(out, 3780);       // 96 dots per inch
    Put32(out, 3780);
    Put32(out, 0);          // all 2^bits colours
    Put32(out, 0);
    // The table is filled up with black to its full size, because `offset` counts on every entry
    // being there.
    for (size_t i = 0; i < entries; ++i) {
        const Rgb c = i < palette.size() ? palette[i] : kBlack;
        out.push_back(c.B);
        out.push_back(c.G);
        out.push_back(c.R);
        out.push_back(0);
    }
    std::vector<uint8_t> row(stride);
    for (int y = height - 1; y >= 0; --y) {
        // The buffer is reused and the packed depths only OR bits in, so the previous row must be
        // cleared first.
        std::fill(row.begin(), row.end(), 0);
        for (int x = 0; x < width; ++x) {
            const uint8_t index = indexOf(picture.Filled(x, y) ? picture.At(x, y) : empty);
            // The leftmost pixel takes the highest bits: at 1 bit, x = 10 lands in bit 5 of byte
            // 1.
            if (bitCount == 8) row[size_t(x)] = index;
            else if (bitCount == 4) row[size_t(x) / 2] |= uint8_t(index << ((x % 2) ? 0 : 4));
            else row[size_t(x) / 8] |= uint8_t(index << (7 - x % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

std::vector<Rgb> ColoursUsed(const Canvas& picture) {
    std::vector<Rgb> colours;
    std::map<uint32_t, bool> seen;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            if (!picture.Filled(x, y)) continue;
            const Rgb c = picture.At(x, y);
            if (seen.emplace(Key(c), true).second) colours.push_back(c);
        }
    return colours;
}

}  // namespace plumora::assetgen
