// plumora-icons DIR ID: writes the bird icon as DIR/<size>x<size>/apps/ID.png
// for every size the catalogue draws it at, the layout of a hicolor icon theme.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "icon.h"
#include "icon_file.h"

namespace {

void WriteIcon(const std::filesystem::path& root, const std::string& id, int size) {
    const std::string square = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path dir = root / square / "apps";
    std::filesystem::create_directories(dir);
    plumora::WriteIconPng(plumora::BirdIconBitmap(size), (dir / (id + ".png")).string());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: plumora-icons DIR ID\n");
        return 2;
    }
    try {
        for (int size : plumora::BirdIconSizes()) WriteIcon(argv[1], argv[2], size);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "plumora-icons: %s\n", error.what());
        return 1;
    }
    return 0;
}
