#include "assets/catalogue.h"
#include "assets/wave_table.h"

namespace plumora {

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
