/*
 * Builds the table of embedded sounds on the first call; later calls return a view of the same
 * array.
 */
#include "assets/wave_table.h"

#include <array>

#include "assets/embedded_files.h"

namespace plumora {

std::span<const TWaveEntry> WaveCatalogue() {
    static const std::array<TWaveEntry, 3> table{{
        {"koniec", EmbeddedFile("koniec.wav")},
        {"zdech", EmbeddedFile("zdech.wav")},
        {"stuk", EmbeddedFile("stuk.wav")},
    }};
    return table;
}

}  // namespace plumora
