/*
 * Plays prepared sounds through one Web Audio context that the whole page shares. The device's
 * constructor sets up the page's state, which the other calls rely on. Prepare decodes a wave into
 * samples held on the C++ side; the first Play that finds a usable context copies them into an
 * audio buffer kept under the sound's id, and later ones reuse it. Each playing copy is a source
 * node in that sound's list, which the playing limit, stopping and the Playing query all work
 * from.
 */
#include "webaudio_device.h"

#include <emscripten.h>

#include <utility>

#include "pcm_wave.h"

namespace {

// The page's side: the context, each sound's buffer and the copies playing.
EM_JS(void, plumora_audio_setup, (), {
    if (Module.plumoraAudio) return;
    var audio = Module.plumoraAudio = {context: null, failed: false, resuming: false, sounds: {}};
    var Context = window.AudioContext || window.webkitAudioContext;
    audio.available = typeof Context === "function";
    audio.resume = function() {
        var context = audio.context;
        if (!context || context.state !== "suspended" || audio.resuming) return;
        // Allows one wake at a time, and is cleared on failure too, so that a later key or click
        // can try again.
        audio.resuming = true;
        var done = function() { audio.resuming = false; };
        var promise = context.resume();
        if (promise && promise.then) promise.then(done, done); else done();
    };
    audio.ensure = function() {
        if (!audio.context && audio.available && !audio.failed) {
            try {
                audio.context = new Context();
            } catch (error) {
                // A context that could not be made is not tried again; sounds then stay silent.
                audio.failed = true;
            }
        }
        audio.resume();
        return audio.context;
    };
    // A key or click lets the page start sound: make the context or wake it.
    var unlock = function() { audio.ensure(); };
    ["keydown", "mousedown", "pointerup", "touchend"].forEach(function(name) {
        // Listening in the capture phase on the window hears the event even when a handler further
        // down stops it.
        window.addEventListener(name, unlock, true);
    });
});

EM_JS(int, plumora_audio_available, (), { return Module.plumoraAudio.available ? 1 : 0; });

// A copy started while the context is still waking begins when it runs. At the limit the oldest
// copies make room: with maxPlaying 2 and two playing, the first is stopped. A limit of 0 or less
// means none.
EM_JS(void, plumora_audio_play, (int id, const float* samples, int channels, int frames, int rate, int looped,
                                 int maxPlaying), {
    var audio = Module.plumoraAudio;
    var context = audio.ensure();
    if (!context) return;
    // Suspended with no wake under way: it would play later, out of time.
    if (context.state !== "running" && !audio.resuming) return;
    var sound = audio.sounds[id];
    if (!sound) {
        var buffer;
        try {
            buffer = context.createBuffer(channels, frames, rate);
        } catch (error) {
            // Nothing is stored for the sound, so its next play tries again.
            return;
        }
        // The samples lie channel after channel, not interleaved: with 1000 frames, the second
        // channel starts 1000 floats after the first.
        var first = samples >> 2;
        for (var c = 0; c < channels; c++)
            buffer.copyToChannel(HEAPF32.subarray(first + c * frames, first + (c + 1) * frames), c);
        sound = audio.sounds[id] = {buffer: buffer, playing: []};
    }
    if (maxPlaying > 0)
        while (sound.playing.length >= maxPlaying) sound.playing.shift().stop();
    var source = context.createBufferSource();
    source.buffer = sound.buffer;
    source.loop = looped !== 0;
    source.connect(context.destination);
    source.onended = function() {
        // A copy removed by the limit or by stopping everything has already left the list, and its
        // late event then finds nothing to remove.
        var at = sound.playing.indexOf(source);
        if (at >= 0) sound.playing.splice(at, 1);
    };
    sound.playing.push(source);
    source.start();
});

EM_JS(void, plumora_audio_drop, (int id), {
    var audio = Module.plumoraAudio;
    if (!audio.sounds[id]) return;
    audio.sounds[id].playing.forEach(function(source) { source.stop(); });
    delete audio.sounds[id];
});

EM_JS(void, plumora_audio_stop_all, (), {
    var sounds = Module.plumoraAudio.sounds;
    for (var id in sounds) {
        var playing = sounds[id].playing;
        // Emptying the list first makes the device count as silent at once, without waiting for
        // the ended events.
        sounds[id].playing = [];
        playing.forEach(function(source) { source.stop(); });
    }
});

EM_JS(int, plumora_audio_playing, (), {
    var sounds = Module.plumoraAudio.sounds;
    for (var id in sounds)
        if (sounds[id].playing.length > 0) return 1;
    return 0;
});

class TWebAudioSound final : public plumora::TPreparedSound {
public:
    TWebAudioSound(int id, plumora::TPcmSound pcm) : Id_(id), Pcm_(std::move(pcm)) {}
    // Stops the copies still playing and frees the page's buffer along with the samples here.
    ~TWebAudioSound() override { plumora_audio_drop(Id_); }

    void Play(bool looped, int maxPlaying) override {
        if (Pcm_.Frames == 0) return;
        plumora_audio_play(Id_, Pcm_.Samples.data(), Pcm_.Channels, Pcm_.Frames, Pcm_.SampleRate, looped ? 1 : 0,
                           maxPlaying);
    }
    // A page cannot wait: the call returns at once (the game never waits).
    void WaitUntilDone() override {}

private:
    int Id_;
    plumora::TPcmSound Pcm_;
};

}  // namespace

namespace plumora {

TWebAudioDevice::TWebAudioDevice() { plumora_audio_setup(); }

// Stops the copies but leaves the buffers, which go when their own sounds are destroyed.
TWebAudioDevice::~TWebAudioDevice() { plumora_audio_stop_all(); }

bool TWebAudioDevice::Open() { return plumora_audio_available() != 0; }

void TWebAudioDevice::Close() { plumora_audio_stop_all(); }

bool TWebAudioDevice::Playing() const { return plumora_audio_playing() != 0; }

std::unique_ptr<TPreparedSound> TWebAudioDevice::Prepare(std::span<const uint8_t> wave) {
    std::optional<TPcmSound> pcm = ReadPcmWave(wave);
    if (!pcm) return nullptr;
    // The page finds buffers by id, so a repeated id would play the earlier sound's buffer.
    return std::make_unique<TWebAudioSound>(NextId_++, std::move(*pcm));
}

}  // namespace plumora
