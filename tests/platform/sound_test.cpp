#include "sound.h"
#include "sdl_sound_device.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "scoped_env.h"
#include "scoped_locale.h"
#include "scratch_dir.h"
#include "sdl_side_effects.h"
#include "file_builders.h"

namespace plumora {
namespace {

using test::MakeWave;
using test::TScopedEnv;

// The game's three sounds in their formats and lengths, on the silent
// "dummy" device, which plays in real time without a sound card.
void AddGameSounds(TDXWaveList& list) {
    struct Sound {
        const char* name;
        uint32_t rate;
        int bits;
        uint32_t frames;
    } sounds[] = {{"koniec", 22050, 16, 13256}, {"zdech", 22050, 16, 4649}, {"stuk", 11025, 8, 287}};
    for (const Sound& s : sounds) {
        TWaveCollectionItem& item = list.Add();
        item.Name = s.name;
        const auto wave = MakeWave(s.rate, s.bits, s.frames);
        item.Wave.assign(wave.begin(), wave.end());
    }
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Sound.Initialize()) << "the dummy device opens: " << SDL_GetError();
        AddGameSounds(List);
    }
    TScopedEnv Driver{"SDL_AUDIODRIVER", "dummy"};
    TDXSound Sound{std::make_unique<TSdlSoundDevice>()};
    TDXWaveList List{&Sound};
};

TEST_F(SoundTest, CatalogueSizesAreThoseOfTheGame) {
    EXPECT_EQ(List.FindWave("koniec").Wave.size(), 26556u);
    EXPECT_EQ(List.FindWave("zdech").Wave.size(), 9342u);
    EXPECT_EQ(List.FindWave("stuk").Wave.size(), 331u);
}

TEST_F(SoundTest, OverlappingCopiesAllPlay) {
    TWaveCollectionItem& end = List.FindWave("koniec");  // 0.6 s: still playing when the next starts
    for (int i = 0; i < 3; ++i) end.PlayWave();
    EXPECT_EQ(end.PlayCount(), 3);
    EXPECT_EQ(Mix_Playing(-1), 3);
    List.FindWave("zdech").PlayWave();
    EXPECT_EQ(Mix_Playing(-1), 4);
}

// The audio thread's wakes, counted as the CPU time of the process: a device
// that sleeps must cost (almost) nothing.
TEST_F(SoundTest, ASleepingDeviceIsClosedAndTheNextSoundWakesItAtOnce) {
    // Nothing plays: it sleeps, and the mixer is really closed.
    EXPECT_TRUE(Sound.Sleep());
    EXPECT_TRUE(Sound.Asleep());
    EXPECT_TRUE(Sound.Initialized()) << "asleep is not gone";
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0) << "the device is still open";

    // A sound wakes it and plays at once, prepared again for the reopened device.
    TWaveCollectionItem& eat = List.FindWave("zdech");
    eat.PlayWave();
    EXPECT_FALSE(Sound.Asleep());
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(eat.PlayCount(), 1);

    // While it plays, the device stays awake; asked again once it ended,
    // it sleeps.
    EXPECT_FALSE(Sound.Sleep());
    EXPECT_FALSE(Sound.Asleep());
    Mix_HaltChannel(-1);
    EXPECT_TRUE(Sound.Sleep());
    Sound.Wake();
    EXPECT_FALSE(Sound.Asleep());
    EXPECT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    List.FindWave("koniec").PlayWave();
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(SoundTest, CopiesOverlapBeyondTheMixersChannels) {
    const int channels = Mix_AllocateChannels(-1);
    TWaveCollectionItem& end = List.FindWave("koniec");
    const int copies = channels * 3 + 1;
    for (int i = 0; i < copies; ++i) end.PlayWave();
    EXPECT_EQ(Mix_Playing(-1), copies);
    EXPECT_GE(Mix_AllocateChannels(-1), copies);
}

TEST_F(SoundTest, ALimitCutsTheOldestCopy) {
    TWaveCollectionItem& end = List.FindWave("koniec");
    end.MaxPlayingCount = 2;
    for (int i = 0; i < 5; ++i) end.PlayWave();
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_EQ(end.PlayCount(), 5);
}

TEST_F(SoundTest, WaitingReturnsWhenTheSoundHasPlayedOutAndItPlaysAgain) {
    TWaveCollectionItem& hit = List.FindWave("stuk");  // 26 ms
    hit.PlayWave(true);
    EXPECT_EQ(Mix_Playing(-1), 0);
    hit.PlayWave();
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(SoundTest, WavesAreFoundByNameWithoutRegardToCase) {
    EXPECT_EQ(&List.FindWave("KONIEC"), &List.At(0));
    EXPECT_EQ(&List.FindWave("Zdech"), &List.At(1));
    try {
        List.FindWave("bum");
        FAIL() << "no error raised";
    } catch (const EWaveListError& e) {
        EXPECT_STREQ(e.what(), "Wave 'bum' not found");
    }
}

TEST_F(SoundTest, WavesAreFoundWithoutRegardToCaseUnderATurkishLocale) {
    test::TScopedTurkishLocale turkish;
    ASSERT_TRUE(turkish.Active()) << "the tr_TR locale could be built";
    ASSERT_NE(std::tolower('I'), 'i') << "the locale lowers I otherwise";
    EXPECT_EQ(&List.FindWave("KONIEC"), &List.At(0));
    EXPECT_EQ(&List.FindWave("Koniec"), &List.At(0));
}

TEST_F(SoundTest, DataTheMixerCannotReadStaysSilent) {
    TWaveCollectionItem& broken = List.Add();
    broken.Name = "broken";
    broken.Wave = {'R', 'I', 'F', 'F', 0, 0};
    TWaveCollectionItem& empty = List.Add();
    EXPECT_NO_THROW(broken.PlayWave());
    EXPECT_NO_THROW(broken.PlayWave());
    EXPECT_NO_THROW(empty.PlayWave());
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SoundTest, ClosingAndReopeningTheDevice) {
    TWaveCollectionItem& end = List.FindWave("koniec");
    end.PlayWave();
    Sound.Finalize();  // frees the prepared sounds, then closes
    EXPECT_FALSE(Sound.Initialized());
    end.PlayWave();  // silent now
    EXPECT_EQ(end.PlayCount(), 2);
    ASSERT_TRUE(Sound.Initialize());
    end.PlayWave();
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST(SoundLifetimeTest, AListMayOutliveItsDevice) {
    TScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    TDXWaveList list;
    AddGameSounds(list);
    {
        TDXSound sound{std::make_unique<TSdlSoundDevice>()};
        ASSERT_TRUE(sound.Initialize());
        list.SetDXSound(&sound);
        list.FindWave("zdech").PlayWave();
        list.FindWave("zdech").PlayWave();
    }
    EXPECT_EQ(list.DXSound(), nullptr);
    EXPECT_NO_THROW(list.FindWave("zdech").PlayWave());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "audio released with the device";
}

TEST(SoundLifetimeTest, NoDeviceMeansSilenceNotAnError) {
    TScopedEnv driver("SDL_AUDIODRIVER", "nonexistent-driver");
    TDXSound sound{std::make_unique<TSdlSoundDevice>()};
    EXPECT_FALSE(sound.Initialize());
    EXPECT_FALSE(sound.Initialized());
    TDXWaveList list(&sound);
    AddGameSounds(list);
    TWaveCollectionItem& end = list.FindWave("koniec");
    EXPECT_NO_THROW(end.PlayWave());
    EXPECT_NO_THROW(end.PlayWave(true));
    EXPECT_EQ(end.PlayCount(), 2);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "no audio at all: nothing can sound";
}

TEST(SoundLifetimeTest, ADriverWithoutADeviceDoesNotHoldUpTheStart) {
    // ALSA on a machine without a sound card: the driver loads, no device
    // opens. Shutting the subsystem down at once would wait for the
    // driver's device-watching thread (about 90 ms); it is kept instead.
    TScopedEnv driver("SDL_AUDIODRIVER", "alsa");
    TScopedEnv card("AUDIODEV", "plumora-no-such-device");
    TDXSound sound{std::make_unique<TSdlSoundDevice>()};
    const Uint64 before = SDL_GetTicks64();
    if (sound.Initialize()) GTEST_SKIP() << "this machine opened a sound device";
    EXPECT_LT(SDL_GetTicks64() - before, 60u);
    EXPECT_FALSE(sound.Initialized());
}

TEST(SoundLifetimeTest, AMissingSoundCardIsNotReportedOnTheTerminal) {
    // An ALSA setup whose default device is a card that no machine has: the
    // sound library complains on every attempt to open it.
    const test::TScratchDir scratch;
    ASSERT_FALSE(scratch.Path().empty());
    const std::string config = (scratch.Path() / "no-card.conf").string();
    {
        std::FILE* file = std::fopen(config.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("</usr/share/alsa/alsa.conf>\ndefaults.pcm.card 99\ndefaults.ctl.card 99\n", file);
        std::fclose(file);
    }
    TScopedEnv alsaConfig("ALSA_CONFIG_PATH", config.c_str());
    TScopedEnv driver("SDL_AUDIODRIVER", "alsa");
    ::testing::internal::CaptureStderr();
    {
        TDXSound sound{std::make_unique<TSdlSoundDevice>()};
        EXPECT_FALSE(sound.Initialize());
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(SoundLifetimeTest, SoundTakesNoSignalsAndOpensNoWindow) {
    TScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    const struct sigaction before = test::SigintHandling();
    TDXSound sound{std::make_unique<TSdlSoundDevice>()};
    ASSERT_TRUE(sound.Initialize());
    test::ExpectNoSignalsTakenAndNoVideo(before);
}

}  // namespace
}  // namespace plumora
