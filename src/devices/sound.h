#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "sound_device.h"

namespace plumora {

class EWaveListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The sound component, on the mixer the host gives it. Without a mixer, or
// with one that cannot be opened, the game is silent; nothing is raised.
class TDXSound {
public:
    explicit TDXSound(std::unique_ptr<TSoundDevice> device = nullptr);
    ~TDXSound();
    TDXSound(const TDXSound&) = delete;
    TDXSound& operator=(const TDXSound&) = delete;

    // Opens the device; false (and silence) when there is none.
    bool Initialize();
    void Finalize();
    bool Initialized() const { return Open_; }
    // The mixer; set it before Initialize. Null: silent.
    void SetDevice(std::unique_ptr<TSoundDevice> device);
    TSoundDevice* Device() const { return Device_.get(); }

    // While the game stands still the device is closed, so that the sound
    // library's thread does not wake for every buffer of silence. Sleep does
    // that when nothing plays (false, and nothing done, while a sound still
    // plays); Wake opens it again, as PlayWave does by itself. Sounds are
    // prepared again for the reopened device.
    bool Sleep();
    void Wake();
    bool Asleep() const { return Asleep_; }

    // Sound lists hear when the device is about to close (they free the
    // sounds prepared for it first) and when it is destroyed.
    enum class TNotifyType { Closing, Destroying };
    using TListener = std::function<void(TNotifyType)>;
    using TListenerId = int;
    TListenerId RegisterNotifyEvent(TListener listener);
    void UnRegisterNotifyEvent(TListenerId id);

private:
    std::unique_ptr<TSoundDevice> Device_;
    bool Open_ = false;
    bool Asleep_ = false;
    struct TEntry {
        TListenerId Id;
        TListener Fn;
    };
    std::vector<TEntry> Listeners_;
    TListenerId NextId_ = 1;
};

class TWaveCollectionItem;

// The sound list: items found by name, played on its sound device.
class TDXWaveList {
public:
    explicit TDXWaveList(TDXSound* sound = nullptr);
    ~TDXWaveList();
    TDXWaveList(const TDXWaveList&) = delete;
    TDXWaveList& operator=(const TDXWaveList&) = delete;

    TDXSound* DXSound() const { return Sound_; }
    void SetDXSound(TDXSound* sound);

    TWaveCollectionItem& Add();
    int Count() const { return int(Items_.size()); }
    TWaveCollectionItem& At(int index) const { return *Items_.at(size_t(index)); }

    // Case-insensitive lookup; throws EWaveListError "Wave '%s' not found".
    TWaveCollectionItem& FindWave(const std::string& name) const;

    // Told each time one of the list's sounds is started, before it plays
    // (also without a device); lets a tool or test hear the order of sounds.
    std::function<void(const TWaveCollectionItem&)> OnPlayWave;

private:
    TDXSound* Sound_ = nullptr;
    TDXSound::TListenerId ListenerId_ = 0;
    std::vector<std::unique_ptr<TWaveCollectionItem>> Items_;
};

// One sound: a complete RIFF WAVE file.
class TWaveCollectionItem {
public:
    explicit TWaveCollectionItem(TDXWaveList& owner);
    ~TWaveCollectionItem();
    TWaveCollectionItem(const TWaveCollectionItem&) = delete;
    TWaveCollectionItem& operator=(const TWaveCollectionItem&) = delete;

    std::string Name;
    std::vector<unsigned char> Wave;
    bool Looped = false;
    int MaxPlayingCount = 0;

    // Starts the sound from its beginning and returns at once; a copy still
    // playing goes on beside it. Silent without a sound device.
    void PlayWave(bool wait = false);

    // How many times PlayWave started this sound (also without a device).
    int PlayCount() const { return PlayCount_; }

    // Frees the sound prepared for the device; it is prepared again from
    // Wave at the next PlayWave.
    void UnloadWave();

private:
    TDXWaveList& Owner_;
    std::unique_ptr<TPreparedSound> Prepared_;
    bool Refused_ = false;  // Wave is no sound the device can read; not tried again
    int PlayCount_ = 0;
};

}  // namespace plumora
