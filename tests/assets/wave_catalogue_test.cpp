#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include "catalogue.h"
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

// The mixer that plays the sounds must accept every file as it is.
TEST(WaveCatalogue, TheMixerReadsEverySound) {
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 512), 0) << Mix_GetError();
    for (const TWaveEntry& entry : WaveCatalogue()) {
        SCOPED_TRACE(entry.Name);
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(entry.Wave.data(), int(entry.Wave.size())), 1);
        EXPECT_NE(chunk, nullptr) << Mix_GetError();
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
}  // namespace plumora
