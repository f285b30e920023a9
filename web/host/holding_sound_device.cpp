/*
 * Wraps each sound the underlying device prepares, so that a Play during an active hold is queued
 * in the shared TMessageHold and any other goes straight through.
 */
#include "holding_sound_device.h"

#include <utility>

namespace plumora {

namespace {

class THeldSound final : public TPreparedSound {
public:
    THeldSound(std::unique_ptr<TPreparedSound> sound, TMessageHold& hold) : Sound_(std::move(sound)), Hold_(hold) {}
    // A queued start captures this, so the sound's entries leave the hold's queue before Sound_ is
    // destroyed.
    ~THeldSound() override { Hold_.ForgetSounds(this); }

    void Play(bool looped, int maxPlaying) override {
        if (Hold_.Active())
            Hold_.HoldSound(this, [this, looped, maxPlaying] { Sound_->Play(looped, maxPlaying); });
        else
            Sound_->Play(looped, maxPlaying);
    }
    void WaitUntilDone() override { Sound_->WaitUntilDone(); }

private:
    std::unique_ptr<TPreparedSound> Sound_;
    TMessageHold& Hold_;
};

}  // namespace

THoldingSoundDevice::THoldingSoundDevice(std::unique_ptr<TSoundDevice> device, TMessageHold& hold)
    : Device_(std::move(device)), Hold_(hold) {}

void THoldingSoundDevice::Close() {
    if (Device_) Device_->Close();
}

std::unique_ptr<TPreparedSound> THoldingSoundDevice::Prepare(std::span<const uint8_t> wave) {
    if (!Device_) return nullptr;
    std::unique_ptr<TPreparedSound> sound = Device_->Prepare(wave);
    // A null result is passed on unwrapped, so a caller can still tell that nothing was prepared.
    if (!sound) return nullptr;
    return std::make_unique<THeldSound>(std::move(sound), Hold_);
}

}  // namespace plumora
