#include "sounds.h"

#include <algorithm>
#include <cmath>

#include "noise.h"
#include "portable_math.h"

namespace plumora::assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A soft square tone: odd harmonics falling off, none above `nyquist`.
double SoftSquare(double phase, double frequency, double nyquist) {
    double sum = 0;
    for (int n = 1; n <= 9 && n * frequency < nyquist * 0.8; n += 2) sum += math::Sin(n * phase) / (n * n * 0.5 + 0.5);
    return sum;
}

// Raises and lowers the ends of a sound over `fadeIn` and `fadeOut` frames
// with a raised-cosine curve, so it starts and stops at silence.
void FadeEnds(std::vector<double>& s, int fadeIn, int fadeOut) {
    const int n = int(s.size());
    for (int i = 0; i < fadeIn && i < n; ++i) s[size_t(i)] *= 0.5 - 0.5 * math::Cos(kPi * i / fadeIn);
    for (int i = 0; i < fadeOut && i < n; ++i) s[size_t(n - 1 - i)] *= 0.5 - 0.5 * math::Cos(kPi * i / fadeOut);
}

// Scales the sound so that its loudest sample is `peak`.
void Normalize(std::vector<double>& s, double peak) {
    double top = 0;
    for (double v : s) top = std::max(top, std::abs(v));
    if (top > 0)
        for (double& v : s) v *= peak / top;
}

// A two-pole band-pass filter (the audio cookbook's constant-peak form),
// tuned to a centre frequency and a quality.
class Resonator {
public:
    Resonator(double frequency, double q, double rate) : Rate_(rate) { Tune(frequency, q); }
    void Tune(double frequency, double q) {
        const double w = 2 * kPi * frequency / Rate_, alpha = math::Sin(w) / (2 * q), a0 = 1 + alpha;
        B0_ = alpha / a0;
        A1_ = -2 * math::Cos(w) / a0;
        A2_ = (1 - alpha) / a0;
    }
    double Filter(double x) {
        const double y = B0_ * (x - X2_) - A1_ * Y1_ - A2_ * Y2_;
        X2_ = X1_, X1_ = x, Y2_ = Y1_, Y1_ = y;
        return y;
    }

private:
    double Rate_;
    double B0_ = 0, A1_ = 0, A2_ = 0;
    double X1_ = 0, X2_ = 0, Y1_ = 0, Y2_ = 0;
};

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
            if (last) f *= 1.0 - 0.06 * std::min(1.0, t / 0.24) + 0.008 * math::Sin(2 * kPi * 6.0 * t);
            phase += 2 * kPi * f / rate;
            const double attack = std::min(1.0, i / 90.0);
            const double release = std::min(1.0, (note.Length - i) / 160.0);
            const double decay = last ? math::Exp(-t * 4.0) : math::Exp(-t * 7.0);
            s[size_t(note.Start + i)] += SoftSquare(phase, f, rate / 2.0) * attack * release * decay;
            // A lower voice an octave down gives the phrase body.
            s[size_t(note.Start + i)] += 0.35 * math::Sin(phase * 0.5) * attack * release * decay;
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
    // The crunch: noise through a bright band, in three quick grains as the
    // teeth go through.
    Resonator crunch(2600, 1.2, rate), crunchHigh(3600, 2.0, rate);
    // The chomp: a buzzing jaw tone through a mouth formant that closes from
    // an open "a" to a shut "m".
    Resonator mouth(1500, 5.0, rate), mouthHigh(2500, 6.0, rate);
    double phase = 0;
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        double grains = 0;
        for (double at : {0.0, 0.028, 0.052})
            if (t >= at) grains += math::Exp(-(t - at) * 120.0) * (at == 0.0 ? 1.0 : 0.6);
        const double noise = rnd.Range(-1, 1);
        const double bite = (crunch.Filter(noise) + 0.6 * crunchHigh.Filter(noise)) * grains;
        const double f0 = 240 - 70 * std::min(1.0, t / 0.2);
        phase += f0 / rate;
        phase -= std::floor(phase);
        const double buzz = 2 * phase - 1;  // a sawtooth: every harmonic for the formants to pick
        const double closing = std::min(1.0, t / 0.17);
        mouth.Tune(1500 - 750 * closing, 5.0);
        mouthHigh.Tune(2500 - 700 * closing, 6.0);
        const double envelope = std::min(1.0, t / 0.006) * math::Exp(-t * 4.0);
        const double chomp = (mouth.Filter(buzz) + 0.5 * mouthHigh.Filter(buzz)) * envelope;
        s[size_t(i)] = 0.9 * bite + chomp;
    }
    // A little saturation: the bite stays as loud on a small speaker as the
    // longer sounds, without a higher peak.
    Normalize(s, 1.0);
    for (double& v : s) v = math::Tanh(1.5 * v);
    FadeEnds(s, 24, 400);
    Normalize(s, 0.9);
    return s;
}

std::vector<double> SynthesizeKnock() {
    constexpr int rate = 11025, frames = 287;
    std::vector<double> s(frames, 0.0);
    Random rnd(0x57C);
    // A block of hard wood struck once: a few inharmonic modes that die out
    // fast, the higher ones faster, over a short thud and the strike's tick.
    struct Mode {
        double Frequency, Level, Decay;
    };
    static constexpr Mode kModes[] = {{780, 1.0, 150}, {1720, 0.55, 230}, {2950, 0.3, 380}, {210, 0.35, 160}};
    Resonator tick(2200, 1.5, rate);
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        double v = 0;
        for (const Mode& m : kModes) v += m.Level * math::Sin(2 * kPi * m.Frequency * t) * math::Exp(-t * m.Decay);
        v += 1.5 * tick.Filter(rnd.Range(-1, 1)) * math::Exp(-t * 1400.0);
        s[size_t(i)] = v;
    }
    FadeEnds(s, 6, 60);
    Normalize(s, 0.9);
    return s;
}

}  // namespace plumora::assetgen
