/*
 * Loads the wave catalogue into a fresh sound list, checks what the list holds and how names are
 * looked up, then feeds the catalogue's waves straight to the mixer's reader without the list in
 * between.
 */
#include <gtest/gtest.h>

#include "catalogue.h"
#include "sound_mixer.h"
#include "wave_table.h"

namespace plumora {
namespace {

TEST(WaveCatalogue, FillsTheSoundListWithTheThreeSounds) {
    TDXWaveList list;
    LoadWaveCatalogue(list);
    ASSERT_EQ(list.Count(), 3);
    const char* names[3] = {"koniec", "zdech", "stuk"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        const TWaveCollectionItem& item = list.At(i);
        EXPECT_EQ(item.Name, names[i]);
        const auto wave = WaveCatalogue()[size_t(i)].Wave;
        EXPECT_EQ(item.Wave, std::vector<unsigned char>(wave.begin(), wave.end()));
        EXPECT_FALSE(item.Looped);
        EXPECT_EQ(item.MaxPlayingCount, 0);
    }
    // Comparing addresses shows that the lookup hands back the list's own item, and that ASCII
    // case makes no difference.
    EXPECT_EQ(&list.FindWave("KONIEC"), &list.At(0));
    EXPECT_EQ(&list.FindWave("Zdech"), &list.At(1));
    EXPECT_EQ(&list.FindWave("stuk"), &list.At(2));
}

TEST(WaveCatalogue, AnUnknownNameIsAnError) {
    TDXWaveList list;
    LoadWaveCatalogue(list);
    try {
        list.FindWave("bum");
        ADD_FAILURE() << "no error";
    } catch (const EWaveListError& e) {
        EXPECT_STREQ(e.what(), "Wave 'bum' not found");
    }
}

// The mixer that plays the sounds must accept every file as it is, and
// play it for as long as the file lasts.
TEST(WaveCatalogue, TheMixerReadsEverySound) {
    for (const TWaveEntry& entry : WaveCatalogue()) {
        SCOPED_TRACE(entry.Name);
        const std::optional<TMixerSound> sound = ReadWaveForMixer(entry.Wave);
        ASSERT_TRUE(sound.has_value());
        // Rate / 100 is the number of mixer frames in 10 ms, so the limit follows the mixer's
        // rate.
        EXPECT_GT(sound->Frames(), size_t(TSoundMixer::Rate / 100)) << "shorter than 10 ms";
    }
}

}  // namespace
}  // namespace plumora
