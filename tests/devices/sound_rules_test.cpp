// The sound component's rules on a mixer of the test's own, which writes
// down what it is asked: when the device opens and closes, what is prepared,
// played and waited for, and in which order. No sound library, every build.
#include "sound.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace plumora {
namespace {

using TLog = std::vector<std::string>;

// The destructor logs too, which makes the moment a prepared sound is released visible in the
// order of entries. The log is held by reference and must outlive the sound.
class TLoggedSound final : public TPreparedSound {
public:
    TLoggedSound(TLog& log, std::string name) : Log_(log), Name_(std::move(name)) {}
    ~TLoggedSound() override { Log_.push_back("free " + Name_); }
    void Play(bool looped, int maxPlaying) override {
        // Gives entries such as "play k max 2" or "play s looped max 0", which the tests compare
        // word for word.
        Log_.push_back("play " + Name_ + (looped ? " looped" : "") + " max " + std::to_string(maxPlaying));
    }
    void WaitUntilDone() override { Log_.push_back("wait " + Name_); }

private:
    TLog& Log_;
    std::string Name_;
};

// Prepares any wave whose first byte is not 0, naming it by that byte.
class TLoggedDevice final : public TSoundDevice {
public:
    explicit TLoggedDevice(TLog& log) : Log_(log) {}
    bool Open() override {
        // A refused opening is logged as well, so tests can tell an attempt that failed from no
        // attempt.
        Log_.push_back(Opens ? "open" : "open refused");
        return Opens;
    }
    void Close() override { Log_.push_back("close"); }
    bool Playing() const override { return SoundsPlaying; }
    std::unique_ptr<TPreparedSound> Prepare(std::span<const uint8_t> wave) override {
        // The empty check has to come first, as wave[0] may not be read from an empty span.
        if (wave.empty() || wave[0] == 0) {
            Log_.push_back("refuse");
            return nullptr;
        }
        const std::string name(1, char(wave[0]));
        Log_.push_back("prepare " + name);
        return std::make_unique<TLoggedSound>(Log_, name);
    }

    bool Opens = true;
    bool SoundsPlaying = false;

private:
    TLog& Log_;
};

// Connects a list of three waves to a sound component on the logging device. A PlayWave on an item
// travels through the component to the device, and the log shows what arrived there.
class SoundRulesTest : public ::testing::Test {
protected:
    SoundRulesTest() {
        auto device = std::make_unique<TLoggedDevice>(Log);
        // Taken before the move, because Sound owns the device afterwards; tests use the pointer
        // to change what the device answers.
        Device = device.get();
        Sound.SetDevice(std::move(device));
        List.SetDXSound(&Sound);
        for (const char* name : {"koniec", "zdech", "stuk"}) {
            TWaveCollectionItem& item = List.Add();
            item.Name = name;
            // The first letter becomes the first byte, so the sounds appear in the log as k, z and
            // s, and none is refused for a 0.
            item.Wave = {uint8_t(name[0]), 'W', 'A', 'V'};
        }
    }
    // What was logged since the last look.
    TLog Taken() { return std::exchange(Log, {}); }

    // Must stay the first member. Members are destroyed in reverse order, and the device and its
    // sounds may still write entries while Sound is being torn down.
    TLog Log;
    TLoggedDevice* Device = nullptr;
    TDXSound Sound;
    TDXWaveList List;
};

TEST_F(SoundRulesTest, EachSoundIsPreparedOnceAndPlayedAsItsItemSays) {
    ASSERT_TRUE(Sound.Initialize());
    TWaveCollectionItem& end = List.FindWave("koniec");
    end.MaxPlayingCount = 2;
    end.PlayWave();
    end.PlayWave();
    TWaveCollectionItem& landing = List.FindWave("stuk");
    landing.Looped = true;
    landing.PlayWave();
    // Preparation happens at the first play and not at Initialize: "prepare k" follows "open" and
    // isn't repeated for the second play.
    EXPECT_EQ(Taken(), (TLog{"open", "prepare k", "play k max 2", "play k max 2", "prepare s", "play s looped max 0"}));
    EXPECT_EQ(end.PlayCount(), 2);
}

TEST_F(SoundRulesTest, WaitingIsForASoundThatEnds) {
    Sound.Initialize();
    List.FindWave("zdech").PlayWave(/*wait*/ true);
    TWaveCollectionItem& looped = List.FindWave("stuk");
    looped.Looped = true;
    looped.PlayWave(/*wait*/ true);
    // No "wait s" follows the looped sound even though waiting was asked for; a loop has no end to
    // wait for.
    EXPECT_EQ(Taken(), (TLog{"open", "prepare z", "play z max 0", "wait z", "prepare s", "play s looped max 0"}));
}

TEST_F(SoundRulesTest, AWaveTheDeviceRefusesIsNotOfferedAgain) {
    Sound.Initialize();
    TWaveCollectionItem& broken = List.Add();
    broken.Name = "broken";
    broken.Wave = {0};
    broken.PlayWave();
    broken.PlayWave();
    // The refusal is remembered, so the second play doesn't reach the device. Both plays still
    // count for the item.
    EXPECT_EQ(Taken(), (TLog{"open", "refuse"}));
    EXPECT_EQ(broken.PlayCount(), 2);
}

TEST_F(SoundRulesTest, WithoutADeviceOrWithOneThatWillNotOpenAllIsSilent) {
    std::vector<std::string> heard;
    List.OnPlayWave = [&heard](const TWaveCollectionItem& item) { heard.push_back(item.Name); };
    Device->Opens = false;
    EXPECT_FALSE(Sound.Initialize());
    List.FindWave("zdech").PlayWave();
    EXPECT_EQ(Taken(), (TLog{"open refused"}));

    // A component with no device at all. Its list has no OnPlayWave handler, which is why "stuk"
    // is missing from `heard` below.
    TDXSound silent;
    TDXWaveList list(&silent);
    TWaveCollectionItem& item = list.Add();
    item.Name = "stuk";
    item.Wave = {'s'};
    EXPECT_FALSE(silent.Initialize());
    EXPECT_NO_THROW(item.PlayWave(true));
    EXPECT_EQ(item.PlayCount(), 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"zdech"})) << "the list is told even of a silent sound";
}

// While the game stands still the device closes, the prepared sounds freed
// first; the next sound opens it again and is prepared anew.
TEST_F(SoundRulesTest, SleepClosesWhenQuietAndTheNextSoundWakesTheDevice) {
    Sound.Initialize();
    List.FindWave("zdech").PlayWave();
    Taken();

    // With a sound still playing, Sleep must decline and leave the device alone, so nothing may be
    // logged.
    Device->SoundsPlaying = true;
    EXPECT_FALSE(Sound.Sleep()) << "a sound still plays";
    EXPECT_FALSE(Sound.Asleep());
    EXPECT_TRUE(Taken().empty());

    Device->SoundsPlaying = false;
    EXPECT_TRUE(Sound.Sleep());
    EXPECT_TRUE(Sound.Asleep());
    // A repeated Sleep reports success without closing again; the log below holds a single
    // "close".
    EXPECT_TRUE(Sound.Sleep()) << "asleep already";
    EXPECT_EQ(Taken(), (TLog{"free z", "close"}));

    List.FindWave("zdech").PlayWave();
    EXPECT_FALSE(Sound.Asleep());
    EXPECT_EQ(Taken(), (TLog{"open", "prepare z", "play z max 0"}));
}

TEST_F(SoundRulesTest, ADeviceGoneWhileAsleepLeavesTheGameSilent) {
    Sound.Initialize();
    Sound.Sleep();
    Device->Opens = false;
    // Drops the "close" entry from Sleep, so that the front of the next log is the attempt to wake
    // the device.
    Taken();
    List.FindWave("koniec").PlayWave();
    EXPECT_FALSE(Sound.Initialized());
    EXPECT_EQ(Taken().front(), "open refused");
    // After the failed wake the component is no longer initialized, so another play doesn't even
    // try to open the device.
    List.FindWave("koniec").PlayWave();
    EXPECT_TRUE(Taken().empty());
}

TEST_F(SoundRulesTest, FinalizeFreesThePreparedSoundsBeforeClosing) {
    Sound.Initialize();
    List.FindWave("koniec").PlayWave();
    List.FindWave("stuk").PlayWave();
    Taken();
    Sound.Finalize();
    // Prepared sounds belong to the open device, so both have to be freed before it closes.
    EXPECT_EQ(Taken(), (TLog{"free k", "free s", "close"}));
    Sound.Finalize();
    EXPECT_TRUE(Taken().empty()) << "closed once";
}

TEST_F(SoundRulesTest, WavesAreFoundByNameWithoutRegardToAsciiCase) {
    EXPECT_EQ(&List.FindWave("KONIEC"), &List.At(0));
    EXPECT_EQ(&List.FindWave("Stuk"), &List.At(2));
    try {
        List.FindWave("bum");
        FAIL() << "no error raised";
    } catch (const EWaveListError& e) {
        EXPECT_STREQ(e.what(), "Wave 'bum' not found");
    }
}

// The component dies at the end of the inner block while the list lives on. It must detach itself
// from the list, or the next PlayWave would go through a dangling pointer.
TEST(SoundRulesLifetimeTest, AListOutlivesItsSoundComponent) {
    TLog log;
    TDXWaveList list;
    TWaveCollectionItem& item = list.Add();
    item.Name = "zdech";
    item.Wave = {'z'};
    {
        TDXSound sound(std::make_unique<TLoggedDevice>(log));
        list.SetDXSound(&sound);
        sound.Initialize();
        item.PlayWave();
    }
    EXPECT_EQ(list.DXSound(), nullptr);
    EXPECT_EQ(log, (TLog{"open", "prepare z", "play z max 0", "free z", "close"}));
    EXPECT_NO_THROW(item.PlayWave());
    // Still the five entries from before: the late play raised no error and reached no device.
    EXPECT_EQ(log.size(), 5u);
}

}  // namespace
}  // namespace plumora
