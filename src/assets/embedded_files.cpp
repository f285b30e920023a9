/*
 * Looks up embedded bytes by exact name in a linear search, where the first match wins.
 */
#include "embedded_files.h"

#include <stdexcept>
#include <string>

namespace plumora {

std::span<const uint8_t> EmbeddedFile(std::string_view name) {
    for (const TEmbeddedFile& file : EmbeddedFiles())
        if (file.Name == name) return file.Bytes;
    throw std::out_of_range("no embedded file " + std::string(name));
}

}  // namespace plumora
