#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace plumora::trace {

// SHA-256 (FIPS 180-4) over bytes fed in pieces of any size.
class TSha256 {
public:
    using TDigest = std::array<uint8_t, 32>;

    TSha256();
    void Update(const void* data, size_t size);
    // The digest of everything fed; the object then starts afresh.
    TDigest Finish();

private:
    void Compress(const uint8_t* block);

    std::array<uint32_t, 8> State_;
    std::array<uint8_t, 64> Block_;
    size_t Filled_ = 0;    // bytes waiting in Block_
    uint64_t Length_ = 0;  // bytes fed in all
};

// The digest as 64 lower-case hex digits.
std::string HexOf(const TSha256::TDigest& digest);

}  // namespace plumora::trace
