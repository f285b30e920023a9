// Writes the site's icon: the game's bird at 32 x 32 pixels as a PNG file.
// Run at build time (under node in the browser build).
#include <cstdio>
#include <exception>
#include <fstream>
#include <vector>

#include "icon.h"
#include "png_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    try {
        const std::vector<uint8_t> file = plumora::EncodePng(plumora::BirdIconBitmap(32));
        std::ofstream out(argv[1], std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
        out.close();
        if (!out) {
            std::fprintf(stderr, "%s: cannot write the file\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
