#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace plumora {

// A sound in the mixer's format: 16-bit stereo at the mixer's rate, the two
// channels' samples interleaved.
struct TMixerSound {
    std::vector<int16_t> Samples;
    size_t Frames() const { return Samples.size() / 2; }
};

// Reads a complete RIFF WAVE file of integer PCM (8-bit unsigned, 16-, 24-
// or 32-bit signed; one channel, played on both, or more, of which the
// first two are played) at any rate, and converts it to the mixer's format.
// Chunks it does not need are skipped; a data chunk cut short by the end of
// the file counts as long as what is there. Nothing for any other file.
std::optional<TMixerSound> ReadWaveForMixer(std::span<const uint8_t> file);

// The desktop's mixer: a table of the copies playing, each at its place in
// its sound, mixed into the output by adding (clipped at full scale). Every
// copy plays at full volume, as the game's sounds always do.
//
// The table and the sounds on it are shared by the program's thread, which
// starts and stops copies, and the sound output's thread, which calls Mix:
// every access to the table holds Lock_, and the output's thread reads a
// sound's samples only under it, while a copy of the sound is on the
// table. A sound must stay alive and unchanged while a copy of it is on
// the table (HaltAllOf takes it off before it goes).
class TSoundMixer {
public:
    static constexpr int Rate = 44100;
    using TCopyId = uint64_t;

    // Starts a copy of `sound` from its beginning (looped: for ever);
    // returns its id, never 0.
    TCopyId Play(const TMixerSound& sound, bool looped);
    void Halt(TCopyId copy);
    void HaltAllOf(const TMixerSound& sound);
    void HaltAll();
    bool Playing(TCopyId copy) const;
    // How many copies are playing (or waiting for the output to begin).
    int PlayingCount() const;

    // The output's call: the next `frames` frames, interleaved stereo, into
    // `out`; silence where nothing plays. Finished copies leave the table.
    void Mix(int16_t* out, int frames);

private:
    struct TCopy {
        const TMixerSound* Sound;
        size_t Frame;
        bool Looped;
        TCopyId Id;
    };
    // Held by every member function, on either thread, for all it does.
    mutable std::mutex Lock_;
    std::vector<TCopy> Copies_;  // guarded by Lock_, with the samples of the sounds on it
    TCopyId NextId_ = 1;         // guarded by Lock_
};

}  // namespace plumora
