#pragma once

#include <cstdint>
#include <span>

namespace plumora {

// One sound of the catalogue: its name and its complete RIFF WAVE file.
struct TWaveEntry {
    const char* Name;
    std::span<const uint8_t> Wave;
};

// The sound catalogue in order: "koniec", "zdech", "stuk". LoadWaveCatalogue
// fills a sound list from it.
std::span<const TWaveEntry> WaveCatalogue();

}  // namespace plumora
