// plumora-assets DIR
//   Writes the 13 pictures of the image list as DIR/<name>.bmp, the
//   Advertisement dialog's picture as DIR/advert.bmp and the 3 sounds as
//   DIR/<name>.wav, byte for byte as the program holds them.
// plumora-assets --icons DIR
//   Writes the program's icon as DIR/plumora-<size>.png at every size.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <stdexcept>
#include <string>

#include "catalogue.h"
#include "icon.h"
#include "icon_file.h"
#include "wave_table.h"

namespace {

void WriteFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void WriteCatalogue(const std::filesystem::path& dir) {
    plumora::TDXImageList images;
    plumora::LoadImageCatalogue(images);
    for (int i = 0; i < images.Count(); ++i) {
        const plumora::TPictureCollectionItem& item = images.ImageAt(i);
        WriteFile(dir / (item.Name + ".bmp"), item.Picture.FileBytes());
    }
    WriteFile(dir / "advert.bmp", plumora::AdvertisementBitmap());
    for (const plumora::TWaveEntry& wave : plumora::WaveCatalogue())
        WriteFile(dir / (std::string(wave.Name) + ".wav"), wave.Wave);
}

void WriteIcons(const std::filesystem::path& dir) {
    for (int size : plumora::BirdIconSizes())
        plumora::WriteIconPng(plumora::BirdIconBitmap(size),
                              (dir / ("plumora-" + std::to_string(size) + ".png")).string());
}

}  // namespace

int main(int argc, char** argv) {
    const bool icons = argc == 3 && std::string(argv[1]) == "--icons";
    if (argc != 2 && !icons) {
        std::fprintf(stderr, "usage: %s DIR\n       %s --icons DIR\n", argv[0], argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path dir = argv[argc - 1];
        std::filesystem::create_directories(dir);
        if (icons) WriteIcons(dir);
        else WriteCatalogue(dir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
