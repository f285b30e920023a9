/*
 * Keeps a sound device's open, asleep and closed states and plays named waves on it. A wave list
 * registers a listener with its TDXSound, which tells it before the device closes, so that
 * prepared sounds are gone by then. Items prepare their bytes at the first play and again after
 * each unload. Playing wakes a sleeping device, but one never initialized stays silent.
 */
#include "sound.h"

#include <algorithm>
#include <utility>

#include "ascii_case.h"

namespace plumora {

namespace {

// Calls the listeners registered now, skipping any that an earlier call
// unregistered.
template <typename TEntries, typename TCall>
void NotifyEach(const TEntries& entries, TCall call) {
    // Only the ids are kept, and each entry is looked up again, because a call may add or remove
    // entries and invalidate iterators. If listener 1 removes listener 2, listener 3 is still
    // called.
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

TDXSound::TDXSound(std::unique_ptr<TSoundDevice> device) : Device_(std::move(device)) {}

// Listeners hear Closing first if the device is open, then Destroying, at which a wave list drops
// its pointer and so does not unregister from a dead object later.
TDXSound::~TDXSound() {
    Finalize();
    NotifyEach(Listeners_, [](const TListener& fn) { fn(TNotifyType::Destroying); });
}

// The old device is closed, and its prepared sounds freed, while it still exists. The new one
// stays closed until Initialize.
void TDXSound::SetDevice(std::unique_ptr<TSoundDevice> device) {
    Finalize();
    Device_ = std::move(device);
}

bool TDXSound::Initialize() {
    if (Open_) return true;
    if (!Device_ || !Device_->Open()) return false;  // no device: the game stays silent
    Open_ = true;
    Asleep_ = false;
    return true;
}

// Open_ stays true during sleep; that is how Wake tells a sleeping device from one that was
// finalized.
bool TDXSound::Sleep() {
    if (!Open_ || Asleep_) return true;
    if (Device_->Playing()) return false;
    NotifyEach(Listeners_, [](const TListener& fn) { fn(TNotifyType::Closing); });
    Device_->Close();
    Asleep_ = true;
    return true;
}

// If reopening fails, Finalize clears Open_, so later plays do not try again until Initialize
// succeeds.
void TDXSound::Wake() {
    if (!Open_ || !Asleep_) return;
    Asleep_ = false;
    // The device went away meanwhile: silent from now on.
    if (!Device_->Open()) Finalize();
}

void TDXSound::Finalize() {
    if (!Open_) return;
    // Sounds prepared for the device are freed before the device closes.
    NotifyEach(Listeners_, [](const TListener& fn) { fn(TNotifyType::Closing); });
    Device_->Close();
    Open_ = false;
    Asleep_ = false;
}

// Ids count up from 1 and are not reused after removal; wave lists use 0 for no registration.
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
        // These sounds were prepared by the old device and must not be played on the new one.
        for (auto& item : Items_) item->UnloadWave();
    }
    Sound_ = sound;
    ListenerId_ = 0;
    if (!Sound_) return;
    // The callback holds a bare this, which stays valid because the list's destructor detaches
    // through SetDXSound(nullptr).
    ListenerId_ = Sound_->RegisterNotifyEvent([this](TDXSound::TNotifyType kind) {
        for (auto& item : Items_) item->UnloadWave();
        if (kind == TDXSound::TNotifyType::Destroying) {
            Sound_ = nullptr;
            ListenerId_ = 0;
        }
    });
}

TWaveCollectionItem& TDXWaveList::Add() {
    // Items are held by pointer, so references returned earlier stay valid when the vector grows.
    Items_.push_back(std::make_unique<TWaveCollectionItem>(*this));
    return *Items_.back();
}

TWaveCollectionItem& TDXWaveList::FindWave(const std::string& name) const {
    // With duplicate names the item added first wins.
    for (const auto& item : Items_)
        if (SameTextAscii(item->Name, name)) return *item;
    throw EWaveListError("Wave '" + name + "' not found");
}

TWaveCollectionItem::TWaveCollectionItem(TDXWaveList& owner) : Owner_(owner) {}

TWaveCollectionItem::~TWaveCollectionItem() = default;

void TWaveCollectionItem::UnloadWave() {
    Prepared_.reset();
    Refused_ = false;
}

void TWaveCollectionItem::PlayWave(bool wait) {
    ++PlayCount_;
    if (Owner_.OnPlayWave) Owner_.OnPlayWave(*this);
    TDXSound* sound = Owner_.DXSound();
    // Waking comes before the Initialized check, since a failed reopening ends with the sound
    // uninitialized.
    if (sound) sound->Wake();
    if (!sound || !sound->Initialized()) return;

    // Prepared once for the device from the bytes in memory.
    if (!Prepared_ && !Refused_) {
        // Later changes to Wave have no effect on a sound already prepared until UnloadWave is
        // called.
        Prepared_ = sound->Device()->Prepare(Wave);
        Refused_ = !Prepared_;
    }
    if (!Prepared_) return;
    Prepared_->Play(Looped, MaxPlayingCount);
    // A looped sound does not end by itself, so waiting for it would block; wait is ignored then.
    if (wait && !Looped) Prepared_->WaitUntilDone();
}

}  // namespace plumora
