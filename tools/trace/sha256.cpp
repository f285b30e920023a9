/*
 * Pads and hashes a byte stream in 64-byte blocks, then renders the digest as hex. Update passes
 * full blocks to Compress, which folds each into State_, and keeps the remainder in Block_ for the
 * next call. Finish pushes its padding through Update too, so the last block takes the same path
 * as the data. Between calls Filled_ stays below 64.
 */
#include "sha256.h"

#include <algorithm>
#include <cstring>

namespace plumora::trace {

namespace {

constexpr std::array<uint32_t, 8> kInitialState = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                   0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

constexpr uint32_t kRoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must be 1 to 31: at 0 the left shift would be by 32, which is undefined for a 32-bit value.
constexpr uint32_t RotateRight(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

}  // namespace

TSha256::TSha256() : State_(kInitialState), Block_{} {}

void TSha256::Compress(const uint8_t* block) {
    uint32_t w[64];
    // Built by shifts, most significant byte first, so the host's byte order doesn't matter.
    for (int i = 0; i < 16; ++i)
        w[i] = uint32_t(block[4 * i]) << 24 | uint32_t(block[4 * i + 1]) << 16 | uint32_t(block[4 * i + 2]) << 8 |
               uint32_t(block[4 * i + 3]);
    // Must run upwards: w[18] already needs w[16]. Sums wrap modulo 2^32 by design.
    for (int i = 16; i < 64; ++i) {
        const uint32_t s0 = RotateRight(w[i - 15], 7) ^ RotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 = RotateRight(w[i - 2], 17) ^ RotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = State_[0], b = State_[1], c = State_[2], d = State_[3];
    uint32_t e = State_[4], f = State_[5], g = State_[6], h = State_[7];
    for (int i = 0; i < 64; ++i) {
        const uint32_t s1 = RotateRight(e, 6) ^ RotateRight(e, 11) ^ RotateRight(e, 25);
        const uint32_t choice = (e & f) ^ (~e & g);
        const uint32_t t1 = h + s1 + choice + kRoundConstants[i] + w[i];
        const uint32_t s0 = RotateRight(a, 2) ^ RotateRight(a, 13) ^ RotateRight(a, 22);
        const uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const uint32_t t2 = s0 + majority;
        // Shifted from h down so that each value is copied before it is overwritten; e needs the
        // old d.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    State_[0] += a;
    State_[1] += b;
    State_[2] += c;
    State_[3] += d;
    State_[4] += e;
    State_[5] += f;
    State_[6] += g;
    State_[7] += h;
}

void TSha256::Update(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    Length_ += size;
    // With 60 bytes waiting and 200 fed, 4 complete the block, three blocks are compressed
    // straight from the input and 4 bytes stay.
    if (Filled_ > 0) {
        const size_t take = std::min(size, Block_.size() - Filled_);
        std::memcpy(Block_.data() + Filled_, bytes, take);
        Filled_ += take;
        bytes += take;
        size -= take;
        if (Filled_ < Block_.size()) return;
        Compress(Block_.data());
        Filled_ = 0;
    }
    for (; size >= Block_.size(); bytes += Block_.size(), size -= Block_.size()) Compress(bytes);
    std::memcpy(Block_.data(), bytes, size);
    Filled_ = size;
}

TSha256::TDigest TSha256::Finish() {
    // A one bit, zeros up to 8 bytes short of a block's end, then the
    // length in bits, most significant byte first.
    const uint64_t bits = Length_ * 8;
    // The bit count is taken first because Update adds the padding to Length_ as well.
    const uint8_t one = 0x80;
    Update(&one, 1);
    // After 3 bytes, the marker makes 4 and 52 zeros reach 56. After 60, three zeros complete that
    // block and 56 more go into a new one.
    const uint8_t zero = 0;
    while (Filled_ != Block_.size() - 8) Update(&zero, 1);
    uint8_t length[8];
    for (int i = 0; i < 8; ++i) length[i] = uint8_t(bits >> (56 - 8 * i));
    // These 8 bytes fill the block exactly, so Update compresses it and State_ is final.
    Update(length, sizeof length);

    TDigest digest;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j) digest[size_t(4 * i + j)] = uint8_t(State_[size_t(i)] >> (24 - 8 * j));
    *this = TSha256();
    return digest;
}

std::string HexOf(const TSha256::TDigest& digest) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (const uint8_t byte : digest) {
        // High half first, and a leading zero is kept: 0x0a gives "0a".
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
    }
    return out;
}

}  // namespace plumora::trace
