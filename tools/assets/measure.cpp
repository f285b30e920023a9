// plumora-art-measure
//   Prints the figures by which the tiger's walk and the short sounds are
//   judged, read from the catalogue exactly as the program holds it:
//   - the tiger's planted-paw slip: how far a paw that stays on the ground
//     from one pattern to the next moves over the ground, once the sprite's
//     own 10 px per pattern are counted (0 means it stays put);
//   - the tiger's colour distance from the sand of stage 3 (CIE76 delta E);
//   - the dropping's edge contrast on each stage: every opaque pixel of its
//     image with a transparent or outside neighbour, against the background
//     pixel at that neighbour, with the image's top-left anywhere from x 12
//     to 612 and y 72 to 320 (where it falls); the share of those pairs whose
//     contrast ratio (WCAG relative luminance) reaches 3 : 1 and 1.5 : 1;
//   - for every sound: its share of energy between 0.5 and 4 kHz, its
//     A-weighted level against "koniec", its peak and its end samples.

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue.h"
#include "wave_table.h"
#include "image_list.h"
#include "dropping_contrast.h"
#include "sound_figures.h"

namespace {

constexpr int kTigerStep = 10;  // 2 px per tick, 5 ticks per pattern

// ---- the tiger's paws -----------------------------------------------------

// A stretch of figure pixels on the ground row of one pattern: a paw on the
// ground.
struct Contact {
    double Centre;
    int Left, Right;
};

bool IsFigure(const plumora::TPictureCollectionItem& item, int x, int y) {
    return item.Picture.ColourAt(x, y) != item.TransparentColor;
}

// The lowest row that holds figure pixels in any pattern: the ground.
int GroundRow(const plumora::TPictureCollectionItem& item) {
    for (int y = item.Picture.Height() - 1; y >= 0; --y)
        for (int x = 0; x < item.Picture.Width(); ++x)
            if (IsFigure(item, x, y)) return y;
    throw std::runtime_error("the tiger strip is empty");
}

// Paws standing on the ground in pattern p; runs closer than 3 px are one paw.
std::vector<Contact> Contacts(const plumora::TPictureCollectionItem& item, int p, int ground) {
    const plumora::TRect r = item.PatternRect(p);
    std::vector<Contact> out;
    int start = -1, last = -10;
    for (int x = 0; x <= r.Width(); ++x) {
        const bool on = x < r.Width() && IsFigure(item, r.Left + x, ground);
        if (on) {
            if (start < 0 || x - last > 3) {
                if (start >= 0) out.push_back({(start + last) / 2.0, start, last});
                start = x;
            }
            last = x;
        }
    }
    if (start >= 0) out.push_back({(start + last) / 2.0, start, last});
    return out;
}

struct SlipFigures {
    double Worst = 0;   // largest slip of any planted paw over one pattern
    double Mean = 0;    // mean slip of the planted paws
    int Planted = 0;    // paw-steps counted
};

// Walks the patterns in the order a tiger shows them and matches every paw on
// the ground with the paw nearest to where it must be in the next pattern
// (10 px further back). A paw that skates forward is still found: only
// another paw more than 10 px away could be taken for it.
SlipFigures Slip(const plumora::TPictureCollectionItem& item, const std::vector<int>& loop, int ground) {
    SlipFigures f;
    double sum = 0;
    for (size_t i = 0; i < loop.size(); ++i) {
        const std::vector<Contact> now = Contacts(item, loop[i], ground);
        const std::vector<Contact> next = Contacts(item, loop[(i + 1) % loop.size()], ground);
        for (const Contact& a : now) {
            const double expected = a.Centre - kTigerStep;
            const Contact* best = nullptr;
            for (const Contact& b : next)
                if (!best || std::abs(b.Centre - expected) < std::abs(best->Centre - expected)) best = &b;
            if (!best || std::abs(best->Centre - expected) > kTigerStep) continue;  // lifted
            const double slip = best->Centre - expected;
            f.Worst = std::max(f.Worst, std::abs(slip));
            sum += std::abs(slip);
            ++f.Planted;
        }
    }
    f.Mean = f.Planted ? sum / f.Planted : 0;
    return f;
}

// ---- colour ---------------------------------------------------------------

struct Lab {
    double L, A, B;
};

Lab ToLab(double r, double g, double b) {
    auto lin = [](double c) {
        c /= 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double R = lin(r), G = lin(g), B = lin(b);
    const double X = (0.4124 * R + 0.3576 * G + 0.1805 * B) / 0.95047;
    const double Y = 0.2126 * R + 0.7152 * G + 0.0722 * B;
    const double Z = (0.0193 * R + 0.1192 * G + 0.9505 * B) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(Y) - 16, 500 * (f(X) - f(Y)), 200 * (f(Y) - f(Z))};
}

double DeltaE(const Lab& a, const Lab& b) { return std::hypot(a.L - b.L, a.A - b.A, a.B - b.B); }

struct Mean {
    double R = 0, G = 0, B = 0;
    long N = 0;
    void Add(plumora::TColor c) {
        R += plumora::RedOf(c), G += plumora::GreenOf(c), B += plumora::BlueOf(c);
        ++N;
    }
    Lab AsLab() const { return ToLab(R / N, G / N, B / N); }
};

}  // namespace

int main() {
    try {
        plumora::TDXImageList images;
        plumora::LoadImageCatalogue(images);
        const plumora::TPictureCollectionItem& tiger = images.FindImage("tiger");
        const int ground = GroundRow(tiger);
        std::vector<int> tiger1, tiger2;
        for (int p = 0; p < 16; ++p) tiger1.push_back(p);
        for (int p = 1; p < 16; ++p) tiger2.push_back(p);
        const SlipFigures s2 = Slip(tiger, tiger2, ground), s1 = Slip(tiger, tiger1, ground);
        std::printf("tiger ground row %d\n", ground);
        std::printf("tiger planted-paw slip, patterns 1-15 (Tiger2): worst %.1f px, mean %.2f px over %d paw-steps\n",
                    s2.Worst, s2.Mean, s2.Planted);
        std::printf("tiger planted-paw slip, patterns 0-15 (Tiger1): worst %.1f px, mean %.2f px over %d paw-steps\n",
                    s1.Worst, s1.Mean, s1.Planted);

        // The sand the tigers walk on: stage 3 across their rows.
        const plumora::TDib& sand = images.FindImage("back3").Picture;
        Mean sandMean, tigerMean;
        for (int y = 340; y < 396 + 14; ++y)
            for (int x = 0; x < 632; ++x) sandMean.Add(sand.ColourAt(x, y));
        for (int y = 0; y < tiger.Picture.Height(); ++y)
            for (int x = 0; x < tiger.Picture.Width(); ++x)
                if (IsFigure(tiger, x, y)) tigerMean.Add(tiger.Picture.ColourAt(x, y));
        std::printf("tiger mean colour vs stage 3 sand: delta E %.1f\n", DeltaE(sandMean.AsLab(), tigerMean.AsLab()));

        const plumora::TPictureCollectionItem& dropping = images.FindImage("lampa");
        for (const char* name : {"back", "back2", "back3", "back4"}) {
            const plumora::tools::EdgeContrast e = plumora::tools::DroppingContrast(dropping, images.FindImage(name).Picture);
            std::printf("%-5s dropping edge contrast: %5.1f %% of pairs at 3:1 or more, %5.1f %% at 1.5:1 or more "
                        "(mean background luminance %.3f)\n",
                        name, 100 * e.AtLeast3, 100 * e.AtLeast1_5, e.MeanLuminance);
        }

        // Isolated pixels: a pixel none of whose four neighbours has its colour
        // (the mark of a dither or of noise).
        for (const char* name : {"back", "back2", "back3", "back4"}) {
            const plumora::TDib& d = images.FindImage(name).Picture;
            long isolated = 0, total = 0;
            for (int y = 1; y < 430; ++y)
                for (int x = 1; x < 631; ++x, ++total) {
                    const plumora::TColor c = d.ColourAt(x, y);
                    isolated += c != d.ColourAt(x - 1, y) && c != d.ColourAt(x + 1, y) && c != d.ColourAt(x, y - 1) &&
                                c != d.ColourAt(x, y + 1);
                }
            std::printf("%-5s isolated pixels %4.1f %%\n", name, 100.0 * double(isolated) / double(total));
        }

        std::vector<std::pair<std::string, plumora::tools::SoundFigures>> sounds;
        for (const plumora::TWaveEntry& w : plumora::WaveCatalogue()) sounds.emplace_back(w.Name, plumora::tools::Analyse(plumora::tools::ReadWave(w.Wave)));
        const double reference = sounds.front().second.LevelA;  // "koniec"
        for (const auto& [name, f] : sounds)
            std::printf("%-7s 0.5-4 kHz %5.1f %%  100-250 Hz %5.1f %%  %6.1f dB(A) FS  %+5.1f dB(A) vs koniec  "
                        "peak %.3f  ends %+.4f %+.4f\n",
                        name.c_str(), 100 * f.Share, 100 * f.LowShare, f.LevelA, f.LevelA - reference, f.Peak,
                        f.First, f.Last);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plumora-art-measure: %s\n", e.what());
        return 1;
    }
    return 0;
}
