#include "sdl_sound_device.h"

#include <dlfcn.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "sdl_subsystem.h"
#include "sound_mixer.h"

namespace plumora {

namespace {

using namespace std::chrono_literals;

// A short buffer keeps the sound within a frame or two of the picture:
// 512 frames at 44100 Hz are about 12 ms.
constexpr int OutputBufferFrames = 512;
// The output closes when nothing has played for this long; the next sound
// opens it again.
constexpr auto IdleBeforeClosing = 1000ms;
constexpr auto IdleLookEvery = 100ms;

// The sound library's own error hook: its complaints (no card, no default
// device) would go to the terminal, and the program logs nothing. ALSA comes
// with SDL; it is looked up rather than linked.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietenAlsa() {
    using THandler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
    if (!alsa) return;
    if (auto set = reinterpret_cast<int (*)(THandler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(IgnoreAlsaError);
    dlclose(alsa);  // SDL still holds it
}

// SDL's audio thread asks for the next buffer. Mix holds the mixer's lock
// while it reads the table and the sounds on it, which the program's
// thread changes.
void FillFromMixer(void* mixer, Uint8* stream, int bytes) {
    static_cast<TSoundMixer*>(mixer)->Mix(reinterpret_cast<int16_t*>(stream), bytes / int(2 * sizeof(int16_t)));
}

}  // namespace

// The mixer, and the thread that starts SDL's audio and opens and closes
// the output. Started_ to Stop_ are shared between the program's thread and
// the device's: they are read and written holding Lock_ (the mixer guards
// its own table). SDL's audio is started, used and stopped on the device's
// thread alone; Open_ is the program's thread's own.
struct TSdlSoundDevice::TImpl {
    enum class TVerdict { Unknown, Output, None };

    ~TImpl() {
        {
            const std::lock_guard<std::mutex> hold(Lock_);
            Stop_ = true;
        }
        Changed_.notify_all();
        if (Thread_.joinable()) Thread_.join();
    }

    // Starts the device's thread, once; it tells `noOutput` when there
    // turns out to be no output.
    void Start(const std::function<void()>& noOutput) {
        const std::lock_guard<std::mutex> hold(Lock_);
        if (Started_) return;
        NoOutput = noOutput;
        Started_ = true;
        Opening_ = true;
        Thread_ = std::thread([this] {
            Run();
            ForgetSdlThreadData();
        });
    }

    // Asks for the output to be open: a copy was just put on the table.
    // (The device was opened, so its thread has started, or starts now.)
    void Want() {
        Start(NoOutputBeforeStart);
        {
            const std::lock_guard<std::mutex> hold(Lock_);
            Wanted_ = true;
        }
        Changed_.notify_all();
    }

    TVerdict WaitForVerdict() {
        std::unique_lock<std::mutex> hold(Lock_);
        Changed_.wait(hold, [this] { return Verdict_ != TVerdict::Unknown; });
        return Verdict_;
    }

    // The device's thread.
    void Run() {
        if (LoadSdl()) QuietenAlsa();
        std::optional<TSdlSubsystem> held(std::in_place, SDL_INIT_AUDIO,
                                          std::initializer_list<TSdlSubsystem::THint>{
                                              {SDL_HINT_AUDIO_DEVICE_APP_NAME, "Plumora"}});
        TSdlSubsystem& audio = *held;
        SDL_AudioDeviceID output = audio.Ok() ? OpenOutput(audio.Sdl()) : 0;
        std::unique_lock<std::mutex> hold(Lock_);
        Verdict_ = output ? TVerdict::Output : TVerdict::None;
        OutputOpen_ = output != 0;
        Opening_ = false;
        Changed_.notify_all();
        if (!output) {
            // No output: what was started waits for nothing.
            hold.unlock();
            Mixer.HaltAll();
            if (NoOutput) NoOutput();
            // Nothing will sound: the driver goes, and with it its
            // device-watching thread, which would wake ten times a second
            // for as long as the game runs (also paused and minimised).
            // Its end waits for that thread, here after the verdict, so
            // that it holds up nobody's start.
            held.reset();
            hold.lock();
            Changed_.wait(hold, [this] { return Stop_; });
            return;
        }
        auto idleSince = std::chrono::steady_clock::now();
        while (!Stop_) {
            if (OutputOpen_) {
                Changed_.wait_for(hold, IdleLookEvery, [this] { return Stop_ || CloseNow_; });
                // Reset first: a copy put on the table after the look below
                // asks again.
                Wanted_ = false;
                const auto now = std::chrono::steady_clock::now();
                if (Mixer.PlayingCount() > 0) idleSince = now;
                if (!Stop_ && !CloseNow_ && now - idleSince < IdleBeforeClosing) continue;
                hold.unlock();
                {
                    const std::lock_guard<std::mutex> sdl(SdlStartLock());
                    audio.Sdl().CloseAudioDevice(output);
                }
                hold.lock();
                OutputOpen_ = false;
                CloseNow_ = false;
                Changed_.notify_all();
            } else {
                Changed_.wait(hold, [this] { return Stop_ || Wanted_; });
                if (Stop_) break;
                Wanted_ = false;
                Opening_ = true;
                hold.unlock();
                output = OpenOutput(audio.Sdl());
                if (!output) Mixer.HaltAll();  // the output went away: silence
                hold.lock();
                OutputOpen_ = output != 0;
                Opening_ = false;
                if (!output) Verdict_ = TVerdict::None;  // the next Open answers false
                idleSince = std::chrono::steady_clock::now();
                Changed_.notify_all();
                if (!output && NoOutput) {
                    hold.unlock();
                    NoOutput();
                    hold.lock();
                }
            }
        }
        if (OutputOpen_) {
            const std::lock_guard<std::mutex> sdl(SdlStartLock());
            audio.Sdl().CloseAudioDevice(output);
        }
        OutputOpen_ = false;
    }

    SDL_AudioDeviceID OpenOutput(const TSdl& sdl) {
        SDL_AudioSpec wanted{};
        wanted.freq = TSoundMixer::Rate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 2;
        wanted.samples = OutputBufferFrames;
        wanted.callback = FillFromMixer;
        wanted.userdata = &Mixer;
        // Any other format the hardware wants, SDL converts to.
        SDL_AudioSpec got{};
        const std::lock_guard<std::mutex> hold(SdlStartLock());
        const SDL_AudioDeviceID output = sdl.OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
        if (output) sdl.PauseAudioDevice(output, 0);
        return output;
    }

    TSoundMixer Mixer;  // shared with SDL's audio thread; guards itself (its Lock_)
    TSdlStart StartWhen = TSdlStart::Now;
    // The device's OnNoOutput: as it was when opened (for a start by the
    // first sound), and as the thread took it when it started.
    std::function<void()> NoOutputBeforeStart;
    std::function<void()> NoOutput;
    bool Open_ = false;

    mutable std::mutex Lock_;
    std::condition_variable Changed_;
    bool Started_ = false;
    TVerdict Verdict_ = TVerdict::Unknown;
    bool Wanted_ = false;
    bool Opening_ = false;
    bool OutputOpen_ = false;
    bool CloseNow_ = false;
    bool Stop_ = false;
    std::thread Thread_;  // last: started once the members above are there
};

namespace {

// A sound read once into the mixer's format, and the copies of it started,
// oldest first.
class TSdlPreparedSound final : public TPreparedSound {
public:
    TSdlPreparedSound(TMixerSound sound, TSoundMixer& mixer, std::function<void()> started)
        : Sound_(std::move(sound)), Mixer_(mixer), Started_(std::move(started)) {}
    // Off the table, under the mixer's lock, before the samples go: the
    // audio thread reads them only while a copy is on it.
    ~TSdlPreparedSound() override { Mixer_.HaltAllOf(Sound_); }

    void Play(bool looped, int maxPlaying) override {
        std::erase_if(Copies_, [this](TSoundMixer::TCopyId id) { return !Mixer_.Playing(id); });
        if (maxPlaying > 0)
            while (int(Copies_.size()) >= maxPlaying) {
                Mixer_.Halt(Copies_.front());  // the oldest copy makes room
                Copies_.pop_front();
            }
        Copies_.push_back(Mixer_.Play(Sound_, looped));
        Started_();
    }

    void WaitUntilDone() override {
        if (Copies_.empty()) return;
        while (Mixer_.Playing(Copies_.back())) std::this_thread::sleep_for(1ms);
    }

private:
    // Read by SDL's audio thread while a copy plays (under the mixer's
    // lock, which Play takes after the samples are made); never changed.
    const TMixerSound Sound_;
    TSoundMixer& Mixer_;
    std::function<void()> Started_;
    std::deque<TSoundMixer::TCopyId> Copies_;
};

}  // namespace

TSdlSoundDevice::TSdlSoundDevice(TSdlStart start) : Impl_(std::make_unique<TImpl>()) { Impl_->StartWhen = start; }

TSdlSoundDevice::~TSdlSoundDevice() = default;

bool TSdlSoundDevice::Open() {
    if (Impl_->StartWhen == TSdlStart::Now) {
        Impl_->Start(OnNoOutput);
        Impl_->WaitForVerdict();
    }
    const std::lock_guard<std::mutex> hold(Impl_->Lock_);
    if (!Impl_->Started_) Impl_->NoOutputBeforeStart = OnNoOutput;
    Impl_->Open_ = Impl_->Verdict_ != TImpl::TVerdict::None;
    return Impl_->Open_;
}

void TSdlSoundDevice::Close() {
    Impl_->Mixer.HaltAll();
    std::unique_lock<std::mutex> hold(Impl_->Lock_);
    Impl_->Open_ = false;
    Impl_->Wanted_ = false;
    if (!Impl_->OutputOpen_ && !Impl_->Opening_) return;
    // An output still opening is closed as soon as it is open.
    Impl_->CloseNow_ = true;
    Impl_->Changed_.notify_all();
    Impl_->Changed_.wait(hold, [this] { return !Impl_->OutputOpen_ && !Impl_->Opening_; });
    Impl_->CloseNow_ = false;
}

bool TSdlSoundDevice::Playing() const { return Impl_->Open_ && Impl_->Mixer.PlayingCount() > 0; }

std::unique_ptr<TPreparedSound> TSdlSoundDevice::Prepare(std::span<const uint8_t> wave) {
    if (!Impl_->Open_) return nullptr;
    std::optional<TMixerSound> sound = ReadWaveForMixer(wave);
    if (!sound) return nullptr;
    return std::make_unique<TSdlPreparedSound>(std::move(*sound), Impl_->Mixer, [impl = Impl_.get()] { impl->Want(); });
}

void TSdlSoundDevice::StartOutput() { Impl_->Start(OnNoOutput); }

bool TSdlSoundDevice::OutputOpen() const {
    const std::lock_guard<std::mutex> hold(Impl_->Lock_);
    return Impl_->OutputOpen_;
}

int TSdlSoundDevice::PlayingCount() const { return Impl_->Mixer.PlayingCount(); }

}  // namespace plumora
