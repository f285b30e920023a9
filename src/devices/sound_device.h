#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace plumora {

// One sound made ready for a device: copies of it start and overlap.
class TPreparedSound {
public:
    virtual ~TPreparedSound() = default;

    // Starts a copy from the beginning and returns at once. With
    // `maxPlaying` above 0 the oldest copies still playing stop first, so
    // that at most that many play.
    virtual void Play(bool looped, int maxPlaying) = 0;
    // Returns when the copy started last has finished.
    virtual void WaitUntilDone() = 0;
};

// The mixer under the sound component, supplied by the host: SDL2_mixer on
// the desktop, WebAudio in the browser. A device that cannot open leaves
// the game silent.
class TSoundDevice {
public:
    virtual ~TSoundDevice() = default;

    // Opens the output; false when there is none.
    virtual bool Open() = 0;
    // Closes it; sounds prepared for it must be gone by then.
    virtual void Close() = 0;
    // Whether any sound still plays.
    virtual bool Playing() const = 0;
    // Reads a complete RIFF WAVE file; null when the device cannot play it.
    virtual std::unique_ptr<TPreparedSound> Prepare(std::span<const uint8_t> wave) = 0;
};

}  // namespace plumora
