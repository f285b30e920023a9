// Draws the game's pictures and synthesises its sounds, and writes them as
// BMP and WAV files (and the program's icons as raw RGBA, and the worm
// counter's glyphs drawn from the TrueType face given with --font) into a
// directory; with --cpp it also writes a C++ source that holds all of them as
// byte arrays. The output depends on nothing but this program and the face:
// same bytes on every run.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "advert.h"
#include "backgrounds.h"
#include "bmp_writer.h"
#include "counter_glyphs.h"
#include "embed_writer.h"
#include "sounds.h"
#include "sprite_palette.h"
#include "sprites.h"
#include "wav_writer.h"

namespace plumora::assetgen {

namespace {

// A colour that the sprite uses but SpritePalette() lacks does not get an entry here.
std::vector<Rgb> SpriteSubsetPalette(const Canvas& sprite) {
    // White first, then the used colours in the order of the full sprite palette.
    const std::vector<Rgb> used = ColoursUsed(sprite);
    std::vector<Rgb> palette{kWhite};
    for (const Rgb& c : SpritePalette())
        if (c != kWhite && std::find(used.begin(), used.end(), c) != used.end()) palette.push_back(c);
    return palette;
}

std::vector<Rgb> BackgroundPalette(const Canvas& picture) {
    std::vector<Rgb> palette = ColoursUsed(picture);
    std::sort(palette.begin(), palette.end(), [](Rgb a, Rgb b) {
        // Weights green most and blue least, as a rough brightness: full blue is 255, full red 765
        // and full green 1530, so they sort in that order, dark to light.
        const int la = a.R * 3 + a.G * 6 + a.B, lb = b.R * 3 + b.G * 6 + b.B;
        if (la != lb) return la < lb;
        // Breaking ties by component gives distinct colours of equal brightness a fixed order.
        // Without it the table could depend on the order ColoursUsed returns and on how std::sort
        // treats equals.
        return std::tie(a.R, a.G, a.B) < std::tie(b.R, b.G, b.B);
    });
    // The pictures are stored with 8-bit indices, which can name no more than 256 entries.
    if (palette.size() > 256) throw std::runtime_error("a background uses more than 256 colours");
    return palette;
}

std::vector<uint8_t> Background(const Canvas& picture) {
    return EncodeIndexedBmp(picture, 8, BackgroundPalette(picture), kBlack);
}

std::vector<uint8_t> Sprite8(const Canvas& sprite) { return EncodeIndexedBmp(sprite, 8, SpritePalette(), kWhite); }

// Writes four bytes per pixel, rows top to bottom, with no header, so a reader must know the size
// already. Unfilled pixels become 0, 0, 0, 0; filled ones get alpha 255.
std::vector<uint8_t> IconRgba(const Canvas& icon) {
    std::vector<uint8_t> out;
    out.reserve(size_t(icon.Width()) * size_t(icon.Height()) * 4);
    for (int y = 0; y < icon.Height(); ++y)
        for (int x = 0; x < icon.Width(); ++x) {
            const bool on = icon.Filled(x, y);
            const Rgb c = on ? icon.At(x, y) : kBlack;
            out.insert(out.end(), {c.R, c.G, c.B, uint8_t(on ? 255 : 0)});
        }
    return out;
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty file counts as unreadable too, so the font parser is not handed zero bytes.
    if (in.bad() || bytes.empty()) throw std::runtime_error("cannot read " + path.string());
    return bytes;
}

// Builds every file in memory and returns them in the order of the add calls, which is also the
// order handed to WriteEmbeddedSource. Moving a call therefore reorders the embedded list.
std::vector<GeneratedFile> GenerateAll(const std::filesystem::path& counterFont) {
    std::vector<GeneratedFile> files;
    // Runs `make` at once, so the lambdas below may safely capture locals by reference. A failure
    // is rethrown with the file's name in front; `name` is copied into the entry, not moved,
    // because the handler still needs it.
    auto add = [&](std::string name, auto&& make) {
        try {
            files.push_back(GeneratedFile{name, make()});
        } catch (const std::exception& e) {
            throw std::runtime_error(name + ": " + e.what());
        }
    };
    const Canvas bird = PaintBirdStrip();
    const Canvas spider = PaintSpiderStrip();
    const Canvas spiderDown = PaintSpiderHeadDownStrip();
    // Both spiders carry one colour table, made from the colours of both.
    Canvas bothSpiders(160, spider.Height());
    bothSpiders.Blit(spider, 0, 0);
    // Each strip gets 80 of the 160 columns. The joined canvas serves only to collect colours; the
    // strips are encoded separately below.
    bothSpiders.Blit(spiderDown, 80, 0);
    const std::vector<Rgb> spiderPalette = SpriteSubsetPalette(bothSpiders);
    const Canvas worm = PaintWormStrip();
    add("back.bmp", [&] { return Background(PaintMeadow()); });
    add("ptak.bmp", [&] { return Sprite8(bird); });
    // Indices of 4 bits can name 16 colours, so the shared table, white included, has to fit in 16
    // entries for both spider files.
    add("spider.bmp", [&] { return EncodeIndexedBmp(spider, 4, spiderPalette, kWhite); });
    add("lampa.bmp", [&] { return EncodeIndexedBmp(PaintDropping(), 1, {kBlack, kDropping}, kBlack); });
    add("star.bmp", [&] { return Sprite8(PaintStarStrip()); });
    add("back2.bmp", [&] { return Background(PaintForest()); });
    add("ptak2.bmp", [&] { return Sprite8(MirrorEachPattern(bird, 90)); });
    add("back3.bmp", [&] { return Background(PaintDuskHills()); });
    add("tiger.bmp", [&] { return Sprite8(PaintTigerStrip()); });
    add("worm.bmp", [&] { return Sprite8(worm); });
    add("worm2.bmp", [&] { return Sprite8(worm.MirroredLeftRight()); });
    add("spider2.bmp", [&] { return EncodeIndexedBmp(spiderDown, 4, spiderPalette, kWhite); });
    add("back4.bmp", [&] { return Background(PaintNightSea()); });
    const Canvas advert = PaintAdvert();
    add("advert.bmp", [&] { return EncodeIndexedBmp(advert, 8, BackgroundPalette(advert), kBlack); });
    add("koniec.wav", [&] { return EncodeWav(SynthesizeEndOfRound(), 22050, 16); });
    add("zdech.wav", [&] { return EncodeWav(SynthesizeBite(), 22050, 16); });
    add("stuk.wav", [&] { return EncodeWav(SynthesizeKnock(), 11025, 8); });
    // The size goes into the name (icon16.rgba to icon256.rgba), as the raw bytes do not carry it.
    for (int size : {16, 32, 48, 64, 128, 256})
        add("icon" + std::to_string(size) + ".rgba", [&] { return IconRgba(PaintIcon(size)); });
    // The face is read inside the lambda, so a bad path is reported as "counter_glyphs.bin: cannot
    // read ...", after the pictures and sounds have been made.
    add("counter_glyphs.bin", [&] {
        return EncodeGlyphAtlas(TrueTypeFont(ReadFile(counterFont)), kCounterCharacters, kCounterCellHeight);
    });
    return files;
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A failed open also ends here: the stream is then already in a failed state and write does
    // nothing.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

}  // namespace plumora::assetgen

// Takes the output directory first, then option and value pairs. Returns 2 for wrong usage, 1 when
// generating or writing throws, and 0 on success.
int main(int argc, char** argv) {
    using namespace plumora::assetgen;
    std::string font, cpp;
    bool usage = argc < 2;
    // Steps over pairs from index 2; an option without a value or an unknown one ends in the usage
    // text. If an option is repeated, the last value wins.
    for (int i = 2; i < argc && !usage; i += 2) {
        const std::string option = argv[i];
        if (i + 1 >= argc || (option != "--font" && option != "--cpp")) {
            usage = true;
            break;
        }
        (option == "--font" ? font : cpp) = argv[i + 1];
    }
    // --font is required although it is written like an option, since the counter glyphs cannot be
    // made without it.
    if (usage || font.empty()) {
        std::fprintf(stderr, "usage: %s OUTDIR --font TTF [--cpp FILE]\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path dir = argv[1];
        std::filesystem::create_directories(dir);
        // Everything is generated before the first write, so a failure while generating leaves
        // existing files in the directory untouched.
        const std::vector<GeneratedFile> files = GenerateAll(font);
        for (const GeneratedFile& f : files) WriteFile(dir / f.Name, f.Bytes);
        // Uses the same vector as the loop above, so the embedded arrays and the files on disk
        // come from the same bytes.
        if (!cpp.empty()) WriteEmbeddedSource(cpp, files);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
