#pragma once

// The figures by which a short sound is judged for small speakers: its
// share of energy between 0.5 and 4 kHz and its A-weighted level. Used by
// plumora-art-measure and by the sound tests.

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <vector>

namespace plumora::tools {

// ---- sounds ---------------------------------------------------------------

struct Pcm {
    int Rate = 0;
    std::vector<double> Samples;  // -1 .. 1
};

inline uint32_t Le(std::span<const uint8_t> b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + size_t(i)];
    return v;
}

inline Pcm ReadWave(std::span<const uint8_t> w) {
    Pcm pcm;
    int bits = 0;
    for (size_t at = 12; at + 8 <= w.size();) {
        const size_t size = Le(w, at + 4, 4);
        if (std::memcmp(&w[at], "fmt ", 4) == 0) {
            pcm.Rate = int(Le(w, at + 12, 4));
            bits = int(Le(w, at + 22, 2));
        } else if (std::memcmp(&w[at], "data", 4) == 0) {
            const size_t bytes = bits / 8;
            for (size_t i = 0; i + bytes <= size; i += bytes) {
                if (bits == 8) pcm.Samples.push_back((int(w[at + 8 + i]) - 128) / 128.0);
                else pcm.Samples.push_back(int16_t(Le(w, at + 8 + i, 2)) / 32768.0);
            }
        }
        at += 8 + size + (size & 1);
    }
    if (pcm.Rate == 0 || pcm.Samples.empty()) throw std::runtime_error("unreadable sound");
    return pcm;
}

// Relative A-weighting gain at f Hz (IEC 61672), 1 at 1 kHz.
inline double AWeight(double f) {
    const double f2 = f * f;
    const double ra = 12194.0 * 12194.0 * f2 * f2 /
                      ((f2 + 20.6 * 20.6) * std::sqrt((f2 + 107.7 * 107.7) * (f2 + 737.9 * 737.9)) *
                       (f2 + 12194.0 * 12194.0));
    return ra * std::pow(10.0, 2.0 / 20.0);
}

struct SoundFigures {
    double Share = 0;     // energy between 0.5 and 4 kHz / all energy
    double LowShare = 0;  // energy between 100 and 250 Hz / all energy
    double LevelA = 0;    // dB(A) of full scale, over the sound's own length
    double Peak = 0;
    double First = 0, Last = 0;
};

inline SoundFigures Analyse(const Pcm& pcm) {
    const size_t n = pcm.Samples.size();
    SoundFigures f;
    double total = 0, band = 0, low = 0, weighted = 0;
    // A plain discrete Fourier transform: the sounds are short.
    for (size_t k = 1; k <= n / 2; ++k) {
        std::complex<double> sum = 0, turn = std::polar(1.0, -2 * 3.14159265358979323846 * double(k) / double(n)), w = 1;
        for (size_t i = 0; i < n; ++i, w *= turn) sum += pcm.Samples[i] * w;
        const double hz = double(k) * pcm.Rate / double(n);
        const double e = std::norm(sum) * (k == n / 2 && n % 2 == 0 ? 1 : 2);
        total += e;
        if (hz >= 500 && hz <= 4000) band += e;
        if (hz >= 100 && hz <= 250) low += e;
        weighted += e * AWeight(hz) * AWeight(hz);
    }
    f.Share = total > 0 ? band / total : 0;
    f.LowShare = total > 0 ? low / total : 0;
    // Parseval: mean square = energy / n^2; full-scale sine has mean square 1/2.
    f.LevelA = 10 * std::log10(std::max(1e-20, weighted / double(n) / double(n) / 0.5));
    for (double s : pcm.Samples) f.Peak = std::max(f.Peak, std::abs(s));
    f.First = pcm.Samples.front();
    f.Last = pcm.Samples.back();
    return f;
}

}  // namespace plumora::tools
