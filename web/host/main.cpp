// The browser game: the main window Form1 on the page's devices, and the
// functions the page calls when the player does something.
#include <emscripten.h>

#include <exception>
#include <memory>
#include <optional>

#include "advert_picture.h"
#include "page_ui.h"
#include "web_form.h"
#include "animation_frames.h"
#include "canvas_put.h"
#include "gamepad_source.h"
#include "webaudio_device.h"

namespace {

using namespace plumora;

// Everything the page's one game holds, from main() to the page's end.
struct TWebGame {
    TPageUi Page;
    TAnimationFrameClock* Clock = nullptr;  // owned by the form's timer
    std::unique_ptr<TWebForm> Form;
    std::optional<TRgbaPicture> Advert;
    // For the measuring script: the ticks run and the time spent in them.
    int64_t Ticks = 0;
    double TickMs = 0;

    TWebGame() {
        std::unique_ptr<TAnimationFrameClock> clock = MakeAnimationFrameClock();
        Clock = clock.get();
        TWebDevices devices;
        devices.Clock = std::move(clock);
        devices.RefreshRate = [frames = Clock] { return frames->RefreshRate(); };
        devices.Sound = std::make_unique<TWebAudioDevice>();
        devices.Joystick = std::make_unique<TGamepadSource>();
        devices.Put = PutIntoCanvas;
        Form = std::make_unique<TWebForm>(Page, std::move(devices));
        TDXTimer& timer = Form->DXTimer1();
        timer.OnTimer = [this, tick = std::move(timer.OnTimer)](int lagCount) {
            const double start = emscripten_get_now();
            tick(lagCount);
            TickMs += emscripten_get_now() - start;
            ++Ticks;
        };
    }

    const TRgbaPicture& AdvertPicture() {
        if (!Advert) Advert = AdvertisementPicture();
        return *Advert;
    }
};

std::unique_ptr<TWebGame> Game;

TWebForm* Form() { return Game ? Game->Form.get() : nullptr; }

// Right after the first frame, between it and the next: the pictures the
// first frame did not need, one a task (each takes a few milliseconds), so
// that the second tick finds them there.
EM_JS(void, plumora_load_later_after_first_frame, (), {
    var step = function() {
        if (Module["_plumora_load_later"]()) setTimeout(step, 0);
    };
    requestAnimationFrame(function() { setTimeout(step, 0); });
});

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int plumora_key(const char* code, int down, int repeat) {
    TWebForm* form = Form();
    return form && form->KeyEvent(code, down != 0, repeat != 0) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void plumora_command(const char* itemName) {
    if (TWebForm* form = Form()) form->Command(itemName);
}

EMSCRIPTEN_KEEPALIVE void plumora_menu_open(int open) {
    if (TWebForm* form = Form()) form->MenuOpen(open != 0);
}

EMSCRIPTEN_KEEPALIVE void plumora_focus(int active) {
    if (TWebForm* form = Form()) form->Focus(active != 0);
}

EMSCRIPTEN_KEEPALIVE void plumora_fullscreen_changed(int on) {
    if (TWebForm* form = Form()) form->FullScreenChanged(on != 0);
}

EMSCRIPTEN_KEEPALIVE void plumora_message_closed() {
    if (TWebForm* form = Form()) form->MessageClosed();
}

EMSCRIPTEN_KEEPALIVE void plumora_dialog_ok(const char* dialog) {
    if (TWebForm* form = Form()) form->DialogOk(dialog);
}

EMSCRIPTEN_KEEPALIVE void plumora_link(const char* dialog, const char* link) {
    if (TWebForm* form = Form()) form->Link(dialog, link);
}

EMSCRIPTEN_KEEPALIVE const uint8_t* plumora_advert_rgba() {
    return Game ? Game->AdvertPicture().Rgba.data() : nullptr;
}

EMSCRIPTEN_KEEPALIVE int plumora_advert_width() { return Game ? Game->AdvertPicture().Width : 0; }

EMSCRIPTEN_KEEPALIVE int plumora_advert_height() { return Game ? Game->AdvertPicture().Height : 0; }

// Read only, for tools/measure: the ticks run so far and the milliseconds
// (performance.now()) spent inside them.
EMSCRIPTEN_KEEPALIVE double plumora_ticks() { return Game ? double(Game->Ticks) : 0; }

EMSCRIPTEN_KEEPALIVE double plumora_tick_ms() { return Game ? Game->TickMs : 0; }

// One of the later stages' pictures decoded; 0 when none was left.
EMSCRIPTEN_KEEPALIVE int plumora_load_later() {
    TWebForm* form = Form();
    return form && form->LoadLaterImage() ? 1 : 0;
}

// The page's animation frame, asked for by the frame timer's clock.
EMSCRIPTEN_KEEPALIVE void plumora_animation_frame(double timestampMs) {
    if (Game && !Game->Form->Ended()) Game->Clock->Frame(int64_t(timestampMs * 1e6));
}

}  // extern "C"

int main() {
    try {
        Game = std::make_unique<TWebGame>();
    } catch (const std::exception& error) {
        // Not even the components could be made: the box says why.
        TPageUi().ShowMessage(error.what());
        return 1;
    }
    Game->Form->Focus(Game->Page.Active());
    Game->Form->Show();
    plumora_load_later_after_first_frame();
    Game->Page.Ready();
    return 0;
}
