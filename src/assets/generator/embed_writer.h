#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plumora::assetgen {

struct GeneratedFile {
    std::string Name;
    std::vector<uint8_t> Bytes;
};

// Writes a C++ source that defines plumora::EmbeddedFiles() (declared in
// assets/embedded_files.h) over the given files, in the given order.
void WriteEmbeddedSource(const std::string& path, const std::vector<GeneratedFile>& files);

}  // namespace plumora::assetgen
