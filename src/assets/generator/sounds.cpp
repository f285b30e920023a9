#include "sounds.h"

#include <algorithm>
#include <cmath>

#include "noise.h"

namespace plumora::assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A soft square tone: odd harmonics falling off, none above `nyquist`.
double SoftSquare(double phase, double frequency, double nyquist) {
    double sum = 0;
    for (int n = 1; n <= 9 && n * frequency < nyquist * 0.8; n += 2) sum += std::sin(n * phase) / (n * n * 0.5 + 0.5);
    return sum;
}

// Raises and lowers the ends of a sound over `fadeIn` and `fadeOut` frames
// with a raised-cosine curve, so it starts and stops at silence.
void FadeEnds(std::vector<double>& s, int fadeIn, int fadeOut) {
    const int n = int(s.size());
    for (int i = 0; i < fadeIn && i < n; ++i) s[size_t(i)] *= 0.5 - 0.5 * std::cos(kPi * i / fadeIn);
    for (int i = 0; i < fadeOut && i < n; ++i) s[size_t(n - 1 - i)] *= 0.5 - 0.5 * std::cos(kPi * i / fadeOut);
}

// Scales the sound so that its loudest sample is `peak`.
void Normalize(std::vector<double>& s, double peak) {
    double top = 0;
    for (double v : s) top = std::max(top, std::abs(v));
    if (top > 0)
        for (double& v : s) v *= peak / top;
}

}  // namespace

std::vector<double> SynthesizeEndOfRound() {
    constexpr int rate = 22050, frames = 13256;
    // A falling phrase: G5, E5, C5, then a long G4 that wavers down.
    struct Note {
        double Frequency;
        int Start, Length;
    };
    static constexpr Note kNotes[4] = {{783.99, 0, 2650}, {659.26, 2650, 2650}, {523.25, 5300, 2650},
                                       {392.00, 7950, 5306}};
    std::vector<double> s(frames, 0.0);
    for (const Note& note : kNotes) {
        double phase = 0;
        const bool last = note.Frequency < 400;
        for (int i = 0; i < note.Length; ++i) {
            const double t = double(i) / rate;
            double f = note.Frequency;
            if (last) f *= 1.0 - 0.06 * std::min(1.0, t / 0.24) + 0.008 * std::sin(2 * kPi * 6.0 * t);
            phase += 2 * kPi * f / rate;
            const double attack = std::min(1.0, i / 90.0);
            const double release = std::min(1.0, (note.Length - i) / 160.0);
            const double decay = last ? std::exp(-t * 4.0) : std::exp(-t * 7.0);
            s[size_t(note.Start + i)] += SoftSquare(phase, f, rate / 2.0) * attack * release * decay;
            // A lower voice an octave down gives the phrase body.
            s[size_t(note.Start + i)] += 0.35 * std::sin(phase * 0.5) * attack * release * decay;
        }
    }
    FadeEnds(s, 64, 1800);
    Normalize(s, 0.6);
    return s;
}

std::vector<double> SynthesizeBite() {
    constexpr int rate = 22050, frames = 4649;
    std::vector<double> s(frames, 0.0);
    Random rnd(0x2A17);
    double phase = 0, low = 0;
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        // The snap: filtered noise for the first few hundredths of a second.
        low += 0.35 * (rnd.Range(-1, 1) - low);
        const double snap = low * std::exp(-t * 70.0) * 3.0;
        // The gulp: a tone falling from 620 Hz to 150 Hz.
        const double f = 150 + 470 * std::exp(-t * 22.0);
        phase += 2 * kPi * f / rate;
        const double gulp = (std::sin(phase) + 0.3 * std::sin(2 * phase)) * std::exp(-t * 14.0);
        s[size_t(i)] = snap + gulp;
    }
    FadeEnds(s, 24, 400);
    Normalize(s, 0.7);
    return s;
}

std::vector<double> SynthesizeKnock() {
    constexpr int rate = 11025, frames = 287;
    std::vector<double> s(frames, 0.0);
    Random rnd(0x57C);
    double phase = 0;
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        const double f = 170 + 140 * std::exp(-t * 200.0);
        phase += 2 * kPi * f / rate;
        const double body = std::sin(phase) * std::exp(-t * 110.0);
        const double click = rnd.Range(-1, 1) * std::exp(-t * 900.0) * 0.5;
        s[size_t(i)] = body + click;
    }
    FadeEnds(s, 6, 60);
    Normalize(s, 0.75);
    return s;
}

}  // namespace plumora::assetgen
