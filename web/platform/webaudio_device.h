#pragma once

#include <memory>

#include "sound_device.h"

namespace plumora {

// The page's mixer: WebAudio. Each sound is read here from its PCM WAVE
// bytes into float samples; the page makes an AudioBuffer of them when it
// first plays, and every start is a buffer source of its own, so copies
// overlap. The AudioContext is made when the first sound is due or at the
// first key or click, whichever comes first (making it holds the page up
// for a moment), and resumed at a key or click when the browser suspended
// it; while it is suspended a start plays nothing, rather than all at once
// later. Where the page has no WebAudio the device does not open and the
// game is silent.
class TWebAudioDevice final : public TSoundDevice {
public:
    TWebAudioDevice();
    ~TWebAudioDevice() override;
    TWebAudioDevice(const TWebAudioDevice&) = delete;
    TWebAudioDevice& operator=(const TWebAudioDevice&) = delete;

    bool Open() override;
    // Stops every copy still playing; the context stays for the next Open.
    void Close() override;
    bool Playing() const override;
    std::unique_ptr<TPreparedSound> Prepare(std::span<const uint8_t> wave) override;

private:
    int NextId_ = 1;
};

}  // namespace plumora
