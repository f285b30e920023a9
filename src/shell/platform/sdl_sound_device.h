#pragma once

#include <memory>

#include "sound_device.h"

namespace plumora {

// The desktop's mixer: SDL2_mixer on SDL's audio subsystem (audio only).
// The subsystem is started at the first Open and kept until the device
// goes, also when no output opened: shutting it down waits for the audio
// driver's device-watching thread (about 90 ms with ALSA), which would hold
// up the start.
class TSdlSoundDevice final : public TSoundDevice {
public:
    TSdlSoundDevice();
    ~TSdlSoundDevice() override;
    TSdlSoundDevice(const TSdlSoundDevice&) = delete;
    TSdlSoundDevice& operator=(const TSdlSoundDevice&) = delete;

    bool Open() override;
    void Close() override;
    bool Playing() const override;
    std::unique_ptr<TPreparedSound> Prepare(std::span<const uint8_t> wave) override;

private:
    struct TImpl;
    std::unique_ptr<TImpl> Impl_;
};

}  // namespace plumora
