#pragma once

#include <cstdint>

namespace plumora::assetgen {

// A fixed-seed pseudo-random sequence (xorshift), so every build paints the
// same pixels.
class Random {
public:
    explicit Random(uint32_t seed) : State_(seed ? seed : 0x9E3779B9u) {}
    uint32_t Next();
    // Uniform in [0, 1).
    double Uniform();
    // Uniform in [lo, hi).
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    int Int(int lo, int hiExclusive);

private:
    uint32_t State_;
};

// Smooth value noise in [0, 1] on a lattice of spacing 1, from a seed.
double ValueNoise(double x, double y, uint32_t seed);
// Sum of octaves of value noise, in [0, 1].
double FractalNoise(double x, double y, int octaves, uint32_t seed);
// A hash of an integer point in [0, 1].
double HashNoise(int x, int y, uint32_t seed);

}  // namespace plumora::assetgen
