#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace plumora {

// A file that the build drew and linked into the program.
struct TEmbeddedFile {
    std::string_view Name;
    std::span<const uint8_t> Bytes;
};

// Every embedded file (pictures, sounds, icons), generated at build time.
std::span<const TEmbeddedFile> EmbeddedFiles();

// The bytes of the embedded file `name`; throws std::out_of_range when the
// build made no such file.
std::span<const uint8_t> EmbeddedFile(std::string_view name);

}  // namespace plumora
