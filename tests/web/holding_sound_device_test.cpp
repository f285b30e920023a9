// The sound device of the page's host: starts wait in the hold while the
// message box is open.
#include "holding_sound_device.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace plumora {
namespace {

using TLog = std::vector<std::string>;

// A device that writes down each start.
class TLoggingDevice final : public TSoundDevice {
public:
    explicit TLoggingDevice(TLog& log) : Log_(log) {}
    bool Open() override { return true; }
    void Close() override { Log_.push_back("close"); }
    bool Playing() const override { return false; }
    std::unique_ptr<TPreparedSound> Prepare(std::span<const uint8_t> wave) override {
        if (wave.empty()) return nullptr;
        return std::make_unique<TSound>(Log_, std::string(wave.begin(), wave.end()));
    }

private:
    class TSound final : public TPreparedSound {
    public:
        TSound(TLog& log, std::string name) : Log_(log), Name_(std::move(name)) {}
        void Play(bool looped, int maxPlaying) override {
            Log_.push_back(Name_ + (looped ? " looped" : "") + " max " + std::to_string(maxPlaying));
        }
        void WaitUntilDone() override {}

    private:
        TLog& Log_;
        std::string Name_;
    };
    TLog& Log_;
};

std::span<const uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

TEST(HoldingSoundDeviceTest, StartsWaitWhileHeldAndPassOtherwise) {
    TLog log;
    TMessageHold hold;
    THoldingSoundDevice device(std::make_unique<TLoggingDevice>(log), hold);
    ASSERT_TRUE(device.Open());
    const std::string koniec = "koniec", stuk = "stuk";
    std::unique_ptr<TPreparedSound> end = device.Prepare(Bytes(koniec));
    std::unique_ptr<TPreparedSound> knock = device.Prepare(Bytes(stuk));
    EXPECT_EQ(device.Prepare({}), nullptr);  // refused below: refused here
    end->Play(false, 0);
    EXPECT_EQ(log, TLog{"koniec max 0"});
    hold.Begin();
    knock->Play(true, 2);
    end->Play(false, 0);
    EXPECT_EQ(log.size(), 1u);
    hold.End(nullptr);
    EXPECT_EQ(log, (TLog{"koniec max 0", "stuk looped max 2", "koniec max 0"}));
}

TEST(HoldingSoundDeviceTest, ASoundFreedWhileHeldIsNotStartedLater) {
    // The device closes while the box is open (the game ended): the sounds
    // prepared for it go, and their held starts with them.
    TLog log;
    TMessageHold hold;
    THoldingSoundDevice device(std::make_unique<TLoggingDevice>(log), hold);
    const std::string zdech = "zdech";
    std::unique_ptr<TPreparedSound> bite = device.Prepare(Bytes(zdech));
    hold.Begin();
    bite->Play(false, 0);
    bite.reset();
    device.Close();
    hold.End(nullptr);
    EXPECT_EQ(log, TLog{"close"});
}

TEST(HoldingSoundDeviceTest, WithoutADeviceSilence) {
    TMessageHold hold;
    THoldingSoundDevice device(nullptr, hold);
    EXPECT_FALSE(device.Open());
    EXPECT_FALSE(device.Playing());
    const std::string wave = "stuk";
    EXPECT_EQ(device.Prepare(Bytes(wave)), nullptr);
    device.Close();
}

}  // namespace
}  // namespace plumora
