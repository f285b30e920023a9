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
    // Back to the start: a quick turn up from C5 through E5 and G5 and home
    // to C5 again, held and left to ring out. It ends where it began, on the
    // key note, so it suits a loss, the warning and a win alike.
    struct Note {
        double Frequency;
        int Start, Length;
        double Level;
    };
    static constexpr Note kNotes[4] = {
        {523.25, 0, 1700, 0.8}, {659.26, 1700, 1700, 0.8}, {783.99, 3400, 1700, 0.85}, {523.25, 5100, 8156, 1.0}};
    std::vector<double> s(frames, 0.0);
    for (const Note& note : kNotes) {
        double phase = 0;
        const bool last = note.Start > 0 && note.Frequency < 600;
        for (int i = 0; i < note.Length; ++i) {
            const double t = double(i) / rate;
            phase += 2 * kPi * note.Frequency / rate;
            const double attack = std::min(1.0, i / 60.0);
            const double release = std::min(1.0, (note.Length - i) / 200.0);
            const double decay = last ? math::Exp(-t * 5.0) : math::Exp(-t * 9.0);
            const double level = note.Level * attack * release * decay;
            s[size_t(note.Start + i)] += SoftSquare(phase, note.Frequency, rate / 2.0) * level;
            // A lower voice an octave down gives the phrase body; a soft
            // fifth above on the last note rounds it off.
            s[size_t(note.Start + i)] += 0.3 * math::Sin(phase * 0.5) * level;
            if (last) s[size_t(note.Start + i)] += 0.18 * math::Sin(phase * 1.5) * level;
        }
    }
    FadeEnds(s, 64, 1800);
    // About as loud as the bite and the knock.
    Normalize(s, 0.72);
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
    // A soft lump landing on earth: a dull thud, no ring. Its body is a low
    // resonance whose pitch sinks as the blow spends itself, over a weight
    // underneath, with a muffled scuff of noise at the moment of impact.
    Resonator scuff(900, 0.8, rate), scuffLow(500, 1.2, rate);
    double phase = 0, low = 0;
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        const double f = 430 + 420 * math::Exp(-t * 160.0);  // sinking from 850 Hz to the body's 430
        phase += 2 * kPi * f / rate;
        low += 2 * kPi * 160.0 / rate;
        const double body = math::Sin(phase) * math::Exp(-t * 95.0);
        const double overtone = 0.35 * math::Sin(2.1 * phase) * math::Exp(-t * 190.0);
        const double weight = 0.4 * math::Sin(low) * math::Exp(-t * 80.0);
        const double noise = rnd.Range(-1, 1);
        const double impact = (scuff.Filter(noise) + 0.8 * scuffLow.Filter(noise)) * math::Exp(-t * 420.0);
        s[size_t(i)] = body + overtone + weight + 1.2 * impact;
    }
    // Rounded a little, as a soft thing is: loud on a small speaker without a
    // sharp peak.
    Normalize(s, 1.0);
    for (double& v : s) v = math::Tanh(1.4 * v);
    FadeEnds(s, 4, 70);
    Normalize(s, 0.9);
    return s;
}

}  // namespace plumora::assetgen
