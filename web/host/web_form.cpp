#include "web_form.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "catalogue.h"
#include "game_handlers.h"
#include "glyph_canvas.h"
#include "holding_sound_device.h"
#include "key_table.h"

namespace plumora {

namespace {

// The desktop's window for a 632 x 434 client area, as its trace tool's
// offscreen window has it: at the origin, with a 19-pixel menu bar. The
// counter sits at its width less 40.
constexpr TRect kWindowBounds = Bounds(0, 0, 632, 434 + 19);
// The one full-screen mode a page offers: the one the display asks for.
constexpr TDisplayMode kFullScreenMode{640, 480, 16};

}  // namespace

TWebForm::TWebForm(TPage& page, TWebDevices devices) : Page_(page), Presenter_(std::move(devices.Put)) {
    Items_ = {
        {"MenuFilePause", {"&Pause  [Pause]"}},
        {"PopupPause", {"Pause [Pause]"}},
        {"MenuViewFull", {"Full Screen  [F11]", false}},
        {"MenuViewWindow", {"Small Window [F11]", true}},
        {"PopupFull", {"Full Screen [F11]"}},
    };
    createComponents(devices);
    // The game reaches its window by Form1 from FormCreate on.
    Form1 = this;
    Guarded([] { FormCreate(); });
}

TWebForm::~TWebForm() {
    DXTimer1_.OnTimer = nullptr;
    DXTimer1_.SetEnabled(false);
    try {
        DXDraw1_.StopDisplay();
    } catch (...) {
        // Going anyway.
    }
    if (Form1 == this) Form1 = nullptr;
}

void TWebForm::createComponents(TWebDevices& devices) {
    // DXDraw1: the canvas shows its frames; the program starts in a window.
    DXDraw1_.SurfaceWidth = 632;
    DXDraw1_.SurfaceHeight = 431;
    DXDraw1_.SetCanvas(std::make_unique<TGlyphCanvas>(CounterFace()));
    DXDraw1_.OnInitialize = [this] { DXDraw1Initialize(); };
    DXDraw1_.OnFinalize = [this] { DXDraw1Finalize(); };
    DXDraw1_.OfferedModes = [] { return std::vector<TDisplayMode>{kFullScreenMode}; };
    DXDraw1_.OnPresent = [this](const TDirectDrawSurface& surface, const TSurfaceChanges& changes) {
        FrameOnSurface_ = true;
        if (Hold_.Active())
            Hold_.HoldFrame();
        else
            Presenter_.Present(surface, changes);
    };

    // The later stages' backgrounds wait for LoadLaterImages: the first
    // frame comes sooner.
    LoadFirstStageImages(DXImageList1_);

    DXInput1_.SetJoystickSource(std::move(devices.Joystick));
    DXInput1_.ActiveOnly = true;
    DXInput1_.IsForeground = [this] { return Active_; };

    if (devices.Clock)
        DXTimer1_.SetClock(std::move(devices.Clock));
    else
        DXTimer1_.ManualClock = true;
    DXTimer1_.Interval = 10;
    DXTimer1_.ActiveOnly = true;
    DXTimer1_.OnTimer = [this](int lagCount) { Guarded([&] { DXTimer1Timer(lagCount); }); };
    DXTimer1_.CanTick = [this] { return CanTick(); };
    DXTimer1_.RefreshRate = std::move(devices.RefreshRate);
    DXTimer1_.SetEnabled(true);

    // DXSound1 opens the sound device; without one the game is silent.
    DXSound1_.SetDevice(std::make_unique<THoldingSoundDevice>(std::move(devices.Sound), Hold_));
    DXSound1_.Initialize();
    LoadWaveCatalogue(DXWaveList1_);
}

bool TWebForm::LoadLaterImage() {
    if (!LaterImagesLeft_) return false;
    bool loaded = false;
    Guarded([&] { loaded = plumora::LoadLaterImage(DXImageList1_); });
    LaterImagesLeft_ = loaded;
    return loaded;
}

void TWebForm::LoadLaterImages() {
    while (LoadLaterImage()) {
    }
}

bool TWebForm::CanTick() const {
    if (Ended_ || Hold_.Active() || MenuOpen_) return false;
    return !DXTimer1_.ActiveOnly || Active_;
}

TRect TWebForm::WindowBounds() const {
    if (DXDraw1_.FullScreen() && DXDraw1_.Initialized()) {
        const TDisplayMode mode = DXDraw1_.CurrentMode();
        return Bounds(0, 0, mode.Width, mode.Height);
    }
    return kWindowBounds;
}

void TWebForm::ShowMessage(const std::string& text) {
    if (Ended_) return;
    ForgetKeys();
    Hold_.Begin();
    Messages_.push_back(text);
    // One box at a time: a second one follows when the first is closed.
    if (Messages_.size() == 1) Page_.ShowMessage(text);
}

void TWebForm::MessageClosed() {
    if (Messages_.empty()) return;
    Messages_.pop_front();
    if (!Messages_.empty()) {
        Page_.ShowMessage(Messages_.front());
        return;
    }
    Guarded([this] {
        Hold_.End([this] {
            if (TDirectDrawSurface* surface = DXDraw1_.Surface()) Presenter_.PresentWhole(*surface);
        });
    });
    DXTimer1_.Recheck();
}

void TWebForm::Guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowMessage(error.what());
    } catch (...) {
        ShowMessage("Unknown error");
    }
}

void TWebForm::Show() {
    Guarded([this] { StartDisplay(); });
    // What the window shows before the first frame: the display's black.
    if (TDirectDrawSurface* surface = DXDraw1_.Surface()) Presenter_.PresentWhole(*surface);
}

void TWebForm::StartDisplay() {
    // A new back surface: its first frame goes whole, and until then the
    // canvas keeps the last one.
    Presenter_.SetWholeNext();
    FrameOnSurface_ = false;
    DXDraw1_.StartDisplay();
}

bool TWebForm::UsesKey(int virtualKey) const {
    if (virtualKey == vk::Escape || virtualKey == vk::F1 || virtualKey == vk::F2 || virtualKey == vk::F11 ||
        virtualKey == vk::Pause)
        return true;
    for (const auto& keys : DXInput1_.Keyboard.Assigns)
        if (std::find(keys.begin(), keys.end(), virtualKey) != keys.end()) return true;
    return false;
}

bool TWebForm::KeyEvent(std::string_view code, bool down, bool repeat) {
    // With a box or dialog open the keys are the page's, as they go to the
    // dialog on the desktop.
    if (Ended_ || Modal()) return false;
    const int virtualKey = VirtualKeyOfCode(code);
    if (virtualKey == 0) return false;
    const auto physical = uint32_t(KeyIdOfCode(code));
    if (!down) {
        if (const int key = HeldKeys_.Release(physical, virtualKey)) DXInput1_.SetKeyDown(key, false);
        return UsesKey(virtualKey);
    }
    const int key = HeldKeys_.Press(physical, virtualKey);
    DXInput1_.SetKeyDown(key, true);
    // In full screen the browser keeps Esc for itself and leaves full
    // screen; the game follows that (FullScreenChanged).
    if (key == vk::Escape && DXDraw1_.FullScreen()) return false;
    // A command acts once per press, not again on the key's auto-repeat.
    if (!repeat && Active_) Guarded([&] { FormKeyDown(key); });
    return UsesKey(virtualKey);
}

void TWebForm::ForgetKeys() {
    HeldKeys_.Clear();
    DXInput1_.ClearKeys();
}

void TWebForm::Focus(bool active) {
    if (Ended_) return;
    Active_ = active;
    // Keys released elsewhere are never seen here: forget them all.
    if (!active) {
        ForgetKeys();
        return;
    }
    // The canvas may have been cleared while the page was away.
    if (TDirectDrawSurface* surface = DXDraw1_.Surface(); surface && FrameOnSurface_ && !Hold_.Active())
        Presenter_.PresentWhole(*surface);
    else
        Presenter_.SetWholeNext();
    DXTimer1_.Recheck();
}

void TWebForm::MenuOpen(bool open) {
    if (Ended_) return;
    MenuOpen_ = open;
    if (open)
        ForgetKeys();
    else
        DXTimer1_.Recheck();
}

void TWebForm::FullScreenChanged(bool on) {
    if (Ended_ || on == DXDraw1_.FullScreen()) return;
    Guarded([this] { ToggleFullScreen(false); });
}

void TWebForm::Command(std::string_view itemName) {
    if (Ended_ || Modal()) return;
    using THandler = void (TWebForm::*)();
    static constexpr std::pair<std::string_view, THandler> kItems[] = {
        {"MenuFileNew", &TWebForm::MenuFileNewClick},
        {"MenuFilePause", &TWebForm::MenuFilePauseClick},
        {"MenuFileClose", &TWebForm::MenuFileCloseClick},
        {"MenuViewFull", &TWebForm::MenuViewFullClick},
        {"MenuViewWindow", &TWebForm::MenuViewFullClick},
        {"MenuHelpPomoc1", &TWebForm::MenuHelpPomoc1Click},
        {"MenuHelpAbout", &TWebForm::MenuHelpAboutClick},
        {"MenuHelpReklama", &TWebForm::MenuHelpReklamaClick},
        {"Close1", &TWebForm::MenuFileCloseClick},
        {"PopupNew", &TWebForm::MenuFileNewClick},
        {"PopupPause", &TWebForm::MenuFilePauseClick},
        {"PopupFull", &TWebForm::MenuViewFullClick},
        {"PopupHelp", &TWebForm::MenuHelpPomoc1Click},
        {"PopupAbout", &TWebForm::MenuHelpAboutClick},
        {"PopupClose", &TWebForm::MenuFileCloseClick},
    };
    for (const auto& [name, handler] : kItems)
        if (name == itemName) {
            Guarded([this, handler = handler] { (this->*handler)(); });
            return;
        }
}

void TWebForm::SendItem(const std::string& item) {
    const TItemState& state = Items_.at(item);
    Page_.SetItem(item, state.Caption, state.Checked, state.Enabled);
}

void TWebForm::SetCaption(const std::string& item, const std::string& caption) {
    Items_.at(item).Caption = caption;
    SendItem(item);
}

void TWebForm::SetChecked(const std::string& item, bool checked) {
    Items_.at(item).Checked = checked;
    SendItem(item);
}

void TWebForm::EndGame() {
    if (Ended_) return;
    const bool fullScreen = DXDraw1_.FullScreen();
    Ended_ = true;
    // The window goes: the display stops (its OnFinalize turns the timer
    // off), the sound with it. The canvas keeps the last picture.
    DXTimer1_.SetEnabled(false);
    try {
        DXDraw1_.StopDisplay();
    } catch (...) {
        // Ending anyway.
    }
    DXSound1_.Finalize();
    if (fullScreen) Page_.SetFullScreen(false);
    Page_.GameEnded();
}

}  // namespace plumora
