#pragma once

#include <functional>
#include <memory>

#include "sdl_start.h"
#include "sound_device.h"

namespace plumora {

// The desktop's sound device: the program's own mixer (sound_mixer.h) on
// SDL's audio output, of SDL only its core library. The game plays nothing
// but its own PCM WAVE sounds, each read once into the mixer's format.
//
// A thread of the device's own starts SDL's audio subsystem and opens the
// output; the output is open only while something plays (and for a second
// after), so that SDL's audio thread, which wakes for every buffer even
// when paused, is not there at all while the game is quiet. A sound started
// while the output is closed or still opening waits on the mixer's table
// and plays from its beginning once the output is open.
//
// With TSdlStart::Now, Open starts SDL's audio and opens the output before
// it returns, and answers false when there is none. With Later, Open
// answers at once: the audio starts at StartOutput (the program calls it
// once its first frame is on the screen) or at the first sound; should no
// output open then, what was started is dropped, Playing is false, the
// next Open answers false, as for a device that went away, and OnNoOutput
// is told.
//
// The subsystem is kept until the device goes while an output opened;
// when none did, the device's thread shuts it down once it has told the
// verdict (shutting down waits for the audio driver's device-watching
// thread, about 90 ms with ALSA, which would otherwise hold up the start,
// and that thread wakes ten times a second while it lives).
class TSdlSoundDevice final : public TSoundDevice {
public:
    explicit TSdlSoundDevice(TSdlStart start = TSdlStart::Now);
    ~TSdlSoundDevice() override;
    TSdlSoundDevice(const TSdlSoundDevice&) = delete;
    TSdlSoundDevice& operator=(const TSdlSoundDevice&) = delete;

    bool Open() override;
    // Stops every sound and closes the output before it returns.
    void Close() override;
    bool Playing() const override;
    std::unique_ptr<TPreparedSound> Prepare(std::span<const uint8_t> wave) override;

    // With Later: starts SDL's audio and opens the output on the device's
    // thread, without waiting for it.
    void StartOutput();
    // Whether SDL's audio output (and its thread) is open now.
    bool OutputOpen() const;
    // How many copies of sounds are playing or waiting for the output.
    int PlayingCount() const;

    // Told once, on the device's thread, when there turned out to be no
    // output: none opened when the audio started, or one that went away
    // could not be opened again. Set it before the device starts.
    std::function<void()> OnNoOutput;

private:
    struct TImpl;
    std::unique_ptr<TImpl> Impl_;
};

}  // namespace plumora
