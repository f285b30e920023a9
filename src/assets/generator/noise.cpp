/*
 * Turns seeds into repeatable numbers, either as a stepped xorshift sequence or as stateless
 * lattice noise, where FractalNoise sums layers of ValueNoise and ValueNoise blends the HashNoise
 * values of four corners.
 */
#include "noise.h"

#include <cmath>

namespace plumora::assetgen {

// Each shift-and-xor is reversible, so a nonzero state never becomes 0, where the sequence would
// stick.
uint32_t Random::Next() {
    State_ ^= State_ << 13;
    State_ ^= State_ >> 17;
    State_ ^= State_ << 5;
    return State_;
}

double Random::Uniform() { return (Next() >> 8) / 16777216.0; }

// hiExclusive must be above lo, since equal bounds would divide by zero.
int Random::Int(int lo, int hiExclusive) { return lo + int(Next() % uint32_t(hiExclusive - lo)); }

double HashNoise(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / 16777215.0;
}

double ValueNoise(double x, double y, uint32_t seed) {
    // Floor, not truncation, keeps fx in [0, 1) for negative input: x = -0.25 gives xi = -1 and fx
    // = 0.75.
    const int xi = int(std::floor(x)), yi = int(std::floor(y));
    const double fx = x - xi, fy = y - yi;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = HashNoise(xi, yi, seed), b = HashNoise(xi + 1, yi, seed);
    const double c = HashNoise(xi, yi + 1, seed), d = HashNoise(xi + 1, yi + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

double FractalNoise(double x, double y, int octaves, uint32_t seed) {
    double sum = 0, weight = 0, amplitude = 1, frequency = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * ValueNoise(x * frequency, y * frequency, seed + uint32_t(i) * 101u);
        weight += amplitude;
        amplitude *= 0.5;
        frequency *= 2;
    }
    // Three octaves weigh 1 + 0.5 + 0.25 = 1.75; dividing by that brings the sum back to [0, 1].
    return sum / weight;
}

}  // namespace plumora::assetgen
