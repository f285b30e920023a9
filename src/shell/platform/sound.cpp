#include "sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <deque>

#include "same_text.h"
#include "sdl_subsystem.h"

namespace plumora {

namespace {

// A short buffer keeps the sound within a frame or two of the picture:
// 512 frames at 44100 Hz are about 12 ms.
constexpr int MixerFrequency = 44100;
constexpr int MixerChannels = 2;
constexpr int MixerBufferFrames = 512;

// Calls the listeners registered now, skipping any that an earlier call
// unregistered.
template <typename TEntries, typename TCall>
void NotifyEach(const TEntries& entries, TCall call) {
    std::vector<int> ids;
    for (const auto& e : entries) ids.push_back(e.Id);
    for (int id : ids) {
        auto it = std::find_if(entries.begin(), entries.end(), [id](const auto& e) { return e.Id == id; });
        if (it == entries.end()) continue;
        auto fn = it->Fn;  // a copy: the call may change the list
        call(fn);
    }
}

}  // namespace

// The SDL audio subsystem and the open mixer; the mixer closes before the
// subsystem goes.
struct TDXSound::TImpl {
    TSdlSubsystem Sdl{SDL_INIT_AUDIO};
    bool MixerOpen = false;

    bool OpenMixer() {
        MixerOpen = Mix_OpenAudio(MixerFrequency, MIX_DEFAULT_FORMAT, MixerChannels, MixerBufferFrames) == 0;
        return MixerOpen;
    }
    void CloseMixer() {
        if (MixerOpen) Mix_CloseAudio();
        MixerOpen = false;
    }

    ~TImpl() { CloseMixer(); }
};

TDXSound::TDXSound() = default;

TDXSound::~TDXSound() {
    Finalize();
    NotifyEach(Listeners_, [](const TListener& fn) { fn(TNotifyType::Destroying); });
}

bool TDXSound::Initialize() {
    if (Open_) return true;
    // The name sound servers show for the program's stream.
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Plumora");
    // Without a device the subsystem is kept all the same: shutting it down
    // waits for the audio driver's device-watching thread (about 90 ms with
    // ALSA), which would hold up the start. It goes with the component.
    if (!Impl_) Impl_ = std::make_unique<TImpl>();
    if (!Impl_->Sdl.Ok()) return false;  // no audio driver: the game stays silent
    if (!Impl_->OpenMixer()) return false;  // no device: silent as well
    Open_ = true;
    Asleep_ = false;
    return true;
}

bool TDXSound::Sleep() {
    if (!Open_ || Asleep_) return true;
    if (Mix_Playing(-1) > 0) return false;
    NotifyEach(Listeners_, [](const TListener& fn) { fn(TNotifyType::Closing); });
    Impl_->CloseMixer();
    Asleep_ = true;
    return true;
}

void TDXSound::Wake() {
    if (!Open_ || !Asleep_) return;
    Asleep_ = false;
    // The device went away meanwhile: silent from now on.
    if (!Impl_->OpenMixer()) Finalize();
}

void TDXSound::Finalize() {
    if (!Open_) return;
    // Sounds prepared for the device are freed before the device closes.
    NotifyEach(Listeners_, [](const TListener& fn) { fn(TNotifyType::Closing); });
    Impl_.reset();
    Open_ = false;
    Asleep_ = false;
}

TDXSound::TListenerId TDXSound::RegisterNotifyEvent(TListener listener) {
    const TListenerId id = NextId_++;
    Listeners_.push_back({id, std::move(listener)});
    return id;
}

void TDXSound::UnRegisterNotifyEvent(TListenerId id) {
    std::erase_if(Listeners_, [id](const TEntry& e) { return e.Id == id; });
}

TDXWaveList::TDXWaveList(TDXSound* sound) { SetDXSound(sound); }

TDXWaveList::~TDXWaveList() { SetDXSound(nullptr); }

void TDXWaveList::SetDXSound(TDXSound* sound) {
    if (Sound_) {
        Sound_->UnRegisterNotifyEvent(ListenerId_);
        for (auto& item : Items_) item->UnloadWave();
    }
    Sound_ = sound;
    ListenerId_ = 0;
    if (!Sound_) return;
    ListenerId_ = Sound_->RegisterNotifyEvent([this](TDXSound::TNotifyType kind) {
        for (auto& item : Items_) item->UnloadWave();
        if (kind == TDXSound::TNotifyType::Destroying) {
            Sound_ = nullptr;
            ListenerId_ = 0;
        }
    });
}

TWaveCollectionItem& TDXWaveList::Add() {
    Items_.push_back(std::make_unique<TWaveCollectionItem>(*this));
    return *Items_.back();
}

TWaveCollectionItem& TDXWaveList::FindWave(const std::string& name) const {
    for (const auto& item : Items_)
        if (SameText(item->Name, name)) return *item;
    throw EWaveListError("Wave '" + name + "' not found");
}

struct TWaveCollectionItem::TChunk {
    struct TFree {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    std::unique_ptr<Mix_Chunk, TFree> Sound;
    bool Refused = false;  // Wave is no sound the mixer can read; not tried again
    // Channels this item started, oldest first (for MaxPlayingCount).
    std::deque<int> Channels;

    void ForgetFinished() {
        std::erase_if(Channels, [this](int ch) { return !Mix_Playing(ch) || Mix_GetChunk(ch) != Sound.get(); });
    }
};

TWaveCollectionItem::TWaveCollectionItem(TDXWaveList& owner) : Owner_(owner) {}

TWaveCollectionItem::~TWaveCollectionItem() = default;

void TWaveCollectionItem::UnloadWave() { Chunk_.reset(); }

void TWaveCollectionItem::PlayWave(bool wait) {
    ++PlayCount_;
    if (Owner_.OnPlayWave) Owner_.OnPlayWave(*this);
    TDXSound* sound = Owner_.DXSound();
    if (sound) sound->Wake();
    if (!sound || !sound->Initialized()) return;

    if (!Chunk_) Chunk_ = std::make_unique<TChunk>();
    TChunk& chunk = *Chunk_;
    if (!chunk.Sound && !chunk.Refused) {
        // Converted once to the mixer's format from the bytes in memory.
        SDL_RWops* bytes = Wave.empty() ? nullptr : SDL_RWFromConstMem(Wave.data(), int(Wave.size()));
        if (bytes) chunk.Sound.reset(Mix_LoadWAV_RW(bytes, 1));
        chunk.Refused = !chunk.Sound;
    }
    if (!chunk.Sound) return;

    chunk.ForgetFinished();
    if (MaxPlayingCount > 0)
        while (int(chunk.Channels.size()) >= MaxPlayingCount) {
            Mix_HaltChannel(chunk.Channels.front());  // the oldest copy makes room
            chunk.Channels.pop_front();
        }

    const int loops = Looped ? -1 : 0;
    int channel = Mix_PlayChannel(-1, chunk.Sound.get(), loops);
    if (channel < 0) {
        // Every channel busy: copies overlap without limit, so add channels.
        Mix_AllocateChannels(std::max(8, Mix_AllocateChannels(-1) * 2));
        channel = Mix_PlayChannel(-1, chunk.Sound.get(), loops);
    }
    if (channel < 0) return;
    std::erase(chunk.Channels, channel);
    chunk.Channels.push_back(channel);

    if (wait && !Looped)
        while (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk.Sound.get()) SDL_Delay(1);
}

}  // namespace plumora
