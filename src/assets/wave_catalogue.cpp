/*
 * Keeps the table of embedded sounds and appends it to a sound list in table order.
 */
#include <array>

#include "catalogue.h"
#include "embedded_files.h"
#include "wave_table.h"

namespace plumora {

std::span<const TWaveEntry> WaveCatalogue() {
    // Static because the returned span points into the table and outlives the call.
    static const std::array<TWaveEntry, 3> table{{
        {"koniec", EmbeddedFile("koniec.wav")},
        {"zdech", EmbeddedFile("zdech.wav")},
        {"stuk", EmbeddedFile("stuk.wav")},
    }};
    return table;
}

void LoadWaveCatalogue(TDXWaveList& list) {
    for (const TWaveEntry& entry : WaveCatalogue()) {
        TWaveCollectionItem& item = list.Add();
        item.Name = entry.Name;
        item.Wave.assign(entry.Wave.begin(), entry.Wave.end());
        item.Looped = false;
        item.MaxPlayingCount = 0;
    }
}

}  // namespace plumora
