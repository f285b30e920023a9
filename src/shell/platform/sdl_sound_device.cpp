#include "sdl_sound_device.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <deque>

#include "sdl_subsystem.h"

namespace plumora {

namespace {

// The sound library's own error hook: its complaints (no card, no default
// device) would go to the terminal, and the program logs nothing.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// A short buffer keeps the sound within a frame or two of the picture:
// 512 frames at 44100 Hz are about 12 ms.
constexpr int MixerFrequency = 44100;
constexpr int MixerChannels = 2;
constexpr int MixerBufferFrames = 512;

// A sound converted once to the mixer's format, and the channels its copies
// play on, oldest first.
class TSdlPreparedSound final : public TPreparedSound {
public:
    explicit TSdlPreparedSound(Mix_Chunk* chunk) : Chunk_(chunk) {}

    void Play(bool looped, int maxPlaying) override {
        ForgetFinished();
        if (maxPlaying > 0)
            while (int(Channels_.size()) >= maxPlaying) {
                Mix_HaltChannel(Channels_.front());  // the oldest copy makes room
                Channels_.pop_front();
            }
        const int loops = looped ? -1 : 0;
        int channel = Mix_PlayChannel(-1, Chunk_.get(), loops);
        if (channel < 0) {
            // Every channel busy: copies overlap without limit, so add channels.
            Mix_AllocateChannels(std::max(8, Mix_AllocateChannels(-1) * 2));
            channel = Mix_PlayChannel(-1, Chunk_.get(), loops);
        }
        if (channel < 0) return;
        std::erase(Channels_, channel);
        Channels_.push_back(channel);
    }

    void WaitUntilDone() override {
        if (Channels_.empty()) return;
        const int channel = Channels_.back();
        while (Mix_Playing(channel) && Mix_GetChunk(channel) == Chunk_.get()) SDL_Delay(1);
    }

private:
    void ForgetFinished() {
        std::erase_if(Channels_, [this](int ch) { return !Mix_Playing(ch) || Mix_GetChunk(ch) != Chunk_.get(); });
    }

    struct TFree {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    std::unique_ptr<Mix_Chunk, TFree> Chunk_;
    std::deque<int> Channels_;
};

}  // namespace

// The SDL audio subsystem and the open mixer; the mixer closes before the
// subsystem goes.
struct TSdlSoundDevice::TImpl {
    TSdlSubsystem Sdl{SDL_INIT_AUDIO};
    bool MixerOpen = false;

    ~TImpl() { CloseMixer(); }
    void CloseMixer() {
        if (MixerOpen) Mix_CloseAudio();
        MixerOpen = false;
    }
};

TSdlSoundDevice::TSdlSoundDevice() = default;

TSdlSoundDevice::~TSdlSoundDevice() = default;

bool TSdlSoundDevice::Open() {
    if (Impl_ && Impl_->MixerOpen) return true;
    // The name sound servers show for the program's stream.
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Plumora");
    snd_lib_error_set_handler(IgnoreAlsaError);
    if (!Impl_) Impl_ = std::make_unique<TImpl>();
    if (!Impl_->Sdl.Ok()) return false;  // no audio driver
    Impl_->MixerOpen =
        Mix_OpenAudio(MixerFrequency, MIX_DEFAULT_FORMAT, MixerChannels, MixerBufferFrames) == 0;
    return Impl_->MixerOpen;
}

void TSdlSoundDevice::Close() {
    if (Impl_) Impl_->CloseMixer();
}

bool TSdlSoundDevice::Playing() const { return Impl_ && Impl_->MixerOpen && Mix_Playing(-1) > 0; }

std::unique_ptr<TPreparedSound> TSdlSoundDevice::Prepare(std::span<const uint8_t> wave) {
    if (!Impl_ || !Impl_->MixerOpen || wave.empty()) return nullptr;
    SDL_RWops* bytes = SDL_RWFromConstMem(wave.data(), int(wave.size()));
    Mix_Chunk* chunk = bytes ? Mix_LoadWAV_RW(bytes, 1) : nullptr;
    if (!chunk) return nullptr;
    return std::make_unique<TSdlPreparedSound>(chunk);
}

}  // namespace plumora
