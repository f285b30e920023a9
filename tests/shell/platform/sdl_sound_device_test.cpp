#include "sound.h"
#include "sdl_sound_device.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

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

// Waits up to `ms` for `done`; whether it came.
bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// SDL's audio thread (SDLAudioP2 and the like): there while an output is open.
int SdlAudioThreads() {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind("SDLAudio", 0) == 0) ++count;
    }
    return count;
}

// Threads of this process whose names start with `prefix`.
int ThreadsNamed(const std::string& prefix) {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind(prefix, 0) == 0) ++count;
    }
    return count;
}

TSdlSoundDevice& SdlDevice(TDXSound& sound) { return static_cast<TSdlSoundDevice&>(*sound.Device()); }

// Plays `name` and gives the milliseconds until the mixer was done with it;
// -1 when it was not done within 5 s. A sound the mixer really played takes
// at least its length; one dropped unplayed ends at once.
double MsToPlayOut(TDXWaveList& list, const char* name) {
    TDXSound& sound = *list.DXSound();
    const auto start = std::chrono::steady_clock::now();
    list.FindWave(name).PlayWave();
    if (SdlDevice(sound).PlayingCount() != 1) return -1;
    if (!WaitFor([&] { return SdlDevice(sound).PlayingCount() == 0; })) return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// zdech: 4649 frames at 22050 Hz.
constexpr double EatSoundMs = 4649 * 1000.0 / 22050;

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Sound.Initialize()) << "the dummy device opens: " << SDL_GetError();
        AddGameSounds(List);
    }
    int Playing() { return Device().PlayingCount(); }
    TSdlSoundDevice& Device() { return SdlDevice(Sound); }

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
    EXPECT_EQ(Playing(), 3);
    List.FindWave("zdech").PlayWave();
    EXPECT_EQ(Playing(), 4);
}

// The audio thread's wakes, counted as the CPU time of the process: a device
// that sleeps must cost (almost) nothing.
TEST_F(SoundTest, ASleepingDeviceIsClosedAndTheNextSoundWakesItAtOnce) {
    // Nothing plays: it sleeps, and the mixer is really closed.
    EXPECT_TRUE(Sound.Sleep());
    EXPECT_TRUE(Sound.Asleep());
    EXPECT_TRUE(Sound.Initialized()) << "asleep is not gone";
    EXPECT_FALSE(Device().OutputOpen()) << "the output is still open";
    EXPECT_EQ(SdlAudioThreads(), 0);

    // A sound wakes it and plays at once, prepared again for the reopened device.
    TWaveCollectionItem& eat = List.FindWave("zdech");
    eat.PlayWave();
    EXPECT_FALSE(Sound.Asleep());
    EXPECT_EQ(Playing(), 1);
    EXPECT_EQ(eat.PlayCount(), 1);

    // While it plays, the device stays awake; asked again once it ended,
    // it sleeps.
    EXPECT_FALSE(Sound.Sleep());
    EXPECT_FALSE(Sound.Asleep());
    ASSERT_TRUE(WaitFor([&] { return Playing() == 0; }));
    EXPECT_TRUE(Sound.Sleep());
    Sound.Wake();
    EXPECT_FALSE(Sound.Asleep());
    List.FindWave("koniec").PlayWave();
    EXPECT_EQ(Playing(), 1);
    EXPECT_TRUE(WaitFor([&] { return Device().OutputOpen(); }));
}

// While the game plays on but no sound does, SDL's audio thread is not
// there at all (paused, it would still wake for every buffer): the output
// closes a moment after the last sound and opens again for the next, which
// plays whole.
TEST_F(SoundTest, TheOutputClosesWhileNothingPlaysAndTheNextSoundStillPlaysWhole) {
    EXPECT_GE(MsToPlayOut(List, "zdech"), EatSoundMs * 0.9);
    ASSERT_TRUE(WaitFor([&] { return !Device().OutputOpen(); })) << "the output stays open with nothing to play";
    EXPECT_EQ(SdlAudioThreads(), 0) << "SDL's audio thread still runs";
    EXPECT_TRUE(Sound.Initialized());
    EXPECT_FALSE(Sound.Asleep());

    const double ms = MsToPlayOut(List, "zdech");
    EXPECT_GE(ms, EatSoundMs * 0.9) << "the first sound after the quiet was not played";
    EXPECT_TRUE(Device().OutputOpen() || ms > 1000);
}

TEST_F(SoundTest, CopiesOverlapWithoutLimit) {
    TWaveCollectionItem& end = List.FindWave("koniec");
    const int copies = 25;  // three times the eight channels a mixer has by default, and one
    for (int i = 0; i < copies; ++i) end.PlayWave();
    EXPECT_EQ(Playing(), copies);
}

TEST_F(SoundTest, ALimitCutsTheOldestCopy) {
    TWaveCollectionItem& end = List.FindWave("koniec");
    end.MaxPlayingCount = 2;
    for (int i = 0; i < 5; ++i) end.PlayWave();
    EXPECT_EQ(Playing(), 2);
    EXPECT_EQ(end.PlayCount(), 5);
}

TEST_F(SoundTest, WaitingReturnsWhenTheSoundHasPlayedOutAndItPlaysAgain) {
    TWaveCollectionItem& hit = List.FindWave("stuk");  // 26 ms
    hit.PlayWave(true);
    EXPECT_EQ(Playing(), 0);
    hit.PlayWave();
    EXPECT_EQ(Playing(), 1);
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
    EXPECT_EQ(Playing(), 0);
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
    EXPECT_EQ(Playing(), 1);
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
    // opens. Shutting the subsystem down waits for the driver's
    // device-watching thread (about 90 ms): it goes only after the start
    // has its answer. The device's thread tells that there is no output
    // after the answer and before the subsystem goes, so it finds SDL's
    // audio still up there. (SDL here is the library the device loads.)
    TScopedEnv driver("SDL_AUDIODRIVER", "alsa");
    TScopedEnv card("AUDIODEV", "plumora-no-such-device");
    auto device = std::make_unique<TSdlSoundDevice>();
    std::atomic<int> told{0};
    std::atomic<bool> upWhenTold{false};
    device->OnNoOutput = [&] {
        upWhenTold = SDL_WasInit(SDL_INIT_AUDIO) != 0;
        ++told;
    };
    TDXSound sound{std::move(device)};
    const Uint64 before = SDL_GetTicks64();
    if (sound.Initialize()) GTEST_SKIP() << "this machine opened a sound device";
    // Not held up for long: a busy machine stretches the time, a wait for
    // the driver would too.
    EXPECT_LT(SDL_GetTicks64() - before, 5000u);
    EXPECT_FALSE(sound.Initialized());
    ASSERT_TRUE(WaitFor([&] { return told > 0; }, 20000)) << "no output, and nobody told";
    EXPECT_TRUE(upWhenTold) << "the audio subsystem was shut down before the start had its answer";
    EXPECT_TRUE(WaitFor([] { return SDL_WasInit(SDL_INIT_AUDIO) == 0; }, 20000))
        << "the audio subsystem stays up with nothing to play";
    EXPECT_EQ(told, 1);
}

TEST(SoundLifetimeTest, ADriverWithoutADeviceLeavesNoThreadWaking) {
    // ALSA's driver watches for devices on a thread of SDL's that wakes ten
    // times a second: once no output opened, the driver goes with it (also
    // while the game is paused and minimised, nothing of the sound wakes).
    TScopedEnv driver("SDL_AUDIODRIVER", "alsa");
    TScopedEnv card("AUDIODEV", "plumora-no-such-device");
    TDXSound sound{std::make_unique<TSdlSoundDevice>()};
    if (sound.Initialize()) GTEST_SKIP() << "this machine opened a sound device";
    EXPECT_TRUE(WaitFor([] { return ThreadsNamed("SDLHotplug") == 0; }, 20000))
        << "the driver's device-watching thread still runs";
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

// Started later (as the program does, once its first frame is on the
// screen): opening loads nothing and starts no audio; a sound started
// before the output is there waits for it and plays whole.
TEST(SoundLaterTest, TheFirstSoundBeforeTheOutputIsOpenStillPlays) {
    TScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    TDXSound sound{std::make_unique<TSdlSoundDevice>(TSdlStart::Later)};
    ASSERT_TRUE(sound.Initialize());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "audio started before it was asked for";
    EXPECT_FALSE(SdlDevice(sound).OutputOpen());
    TDXWaveList list(&sound);
    AddGameSounds(list);
    EXPECT_GE(MsToPlayOut(list, "zdech"), EatSoundMs * 0.9);
    EXPECT_EQ(list.FindWave("zdech").PlayCount(), 1);
}

TEST(SoundLaterTest, StartingTheOutputOpensItWithoutWaiting) {
    TScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    TDXSound sound{std::make_unique<TSdlSoundDevice>(TSdlStart::Later)};
    ASSERT_TRUE(sound.Initialize());
    SdlDevice(sound).StartOutput();
    EXPECT_TRUE(WaitFor([&] { return SdlDevice(sound).OutputOpen(); }));
    TDXWaveList list(&sound);
    AddGameSounds(list);
    EXPECT_GE(MsToPlayOut(list, "zdech"), EatSoundMs * 0.9);
}

// Started later without any output: the sounds started meanwhile are
// dropped, the host is told (the program closes the component then), and
// the next opening answers false, so that the component goes silent as for
// a device that went away.
TEST(SoundLaterTest, NoOutputTurnsOutSilentAndTheNextOpenSaysSo) {
    TScopedEnv driver("SDL_AUDIODRIVER", "nonexistent-driver");
    auto device = std::make_unique<TSdlSoundDevice>(TSdlStart::Later);
    std::atomic<int> told{0};
    device->OnNoOutput = [&] { ++told; };
    TDXSound sound{std::move(device)};
    ASSERT_TRUE(sound.Initialize());
    TDXWaveList list(&sound);
    AddGameSounds(list);
    TWaveCollectionItem& end = list.FindWave("koniec");
    EXPECT_NO_THROW(end.PlayWave());
    EXPECT_TRUE(WaitFor([&] { return !sound.Device()->Playing(); }));
    EXPECT_TRUE(WaitFor([&] { return told > 0; })) << "the host was not told";
    EXPECT_TRUE(sound.Sleep());
    sound.Wake();
    EXPECT_FALSE(sound.Initialized());
    EXPECT_NO_THROW(end.PlayWave());
    EXPECT_EQ(end.PlayCount(), 2);
    EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace plumora
