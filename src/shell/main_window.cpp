#include "main_window.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <memory>
#include <utility>

#include "catalogue.h"
#include "game_handlers.h"
#include "application.h"
#include "dxdraw_view.h"
#include "frame_extents_watch.h"
#include "key_codes.h"
#include "message_boxes.h"
#include "alarm.h"
#include "sdl_devices_start.h"
#include "sdl_joystick.h"
#include "sdl_sound_device.h"
#include "glyph_canvas.h"
#include "screen_modes.h"

namespace plumora {

namespace {

// How long after the first frame SDL's devices start, and the pictures it
// did not need begin to be decoded: the display server has drawn the frame
// by then, with the processor to itself.
constexpr int SdlStartAfterFirstFrameMs = 250;
constexpr int LaterImagesAfterFirstFrameMs = 100;

// A fixed single frame with a caption, system menu and close box; no
// minimise or maximise box.
constexpr Qt::WindowFlags MainWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent, MainWindowFlags) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ApplicationTitle());
    setFocusPolicy(Qt::StrongFocus);

    createComponents();
    createActions();
    createMenus();
    connectActions();
    SetBorderStyle(bsSingle);
    // The window has its place before the game starts: FormCreate parks the
    // pointer by the window's bounds as they are then.
    PlaceOnScreen();
    FrameExtentsWatch_ = std::make_unique<TFrameExtentsWatch>(*this, [this] { FrameExtentsMayHaveChanged(); });

    DialogHost_.SetTimerEnabled = [this](bool value) { DXTimer1_.SetEnabled(value); };
    DialogHost_.IsFullScreen = [this] { return MenuViewFull->isChecked(); };
    DialogHost_.Terminate = [] { QCoreApplication::exit(0); };
    DialogHost_.OpenAddress = [](const std::string& address, QWidget*) {
        QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
    };

    // The game reaches its window by Form1 from FormCreate on.
    Form1 = this;
    // OnCreate: an error is shown and the window is made all the same.
    Guarded([] { FormCreate(); });
}

TForm1::~TForm1() {
    FrameReport_.PrintIfAsked();
    DXTimer1_.OnEnabledChanged = nullptr;
    FrameExtentsWatch_.reset();
    // Nothing may call back into the components while they go.
    disconnect(qApp, nullptr, this, nullptr);
    for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
    Guarded([this] { DXDraw1_.StopDisplay(); });
    DXDraw1_.OnSurfaceGoing = nullptr;  // the view goes before the display
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::createComponents() {
    // DXDraw1: fills the client area; the program starts in a window.
    DXDrawView_ = new TDXDrawView(this);
    setCentralWidget(DXDrawView_);
    DXDrawView_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DXDrawView_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DXDrawView_->mapToGlobal(at)); });
    DXDraw1_.SurfaceWidth = 632;
    DXDraw1_.SurfaceHeight = 431;
    DXDraw1_.SetCanvas(std::make_unique<TGlyphCanvas>(CounterFace()));
    DXDraw1_.OnInitialize = [this] { DXDraw1Initialize(); };
    DXDraw1_.OnFinalize = [this] { DXDraw1Finalize(); };
    DXDraw1_.OfferedModes = [this] { return ScreenModes(screen()); };
    DXDraw1_.OnSurfaceGoing = [this] { DXDrawView_->KeepOwnCopy(); };
    // The frame report counts a frame when it reaches the window.
    // SDL (joystick and sound) is loaded and started off this thread a
    // moment after the first frame, so that the frame is on the screen
    // before even where the machine is busy; a sound due sooner starts the
    // sound device at once and waits for it.
    // The later stages' backgrounds are decoded once it is there too.
    DXDrawView_->OnFramePainted = [this, first = true]() mutable {
        FrameReport_.FramePresented();
        if (!std::exchange(first, false)) return;
        QTimer::singleShot(SdlStartAfterFirstFrameMs, this, [this] { StartSdlDevices(DXInput1_, DXSound1_); });
        QTimer::singleShot(LaterImagesAfterFirstFrameMs, this, [this] { LoadLaterImagesWhenIdle(); });
    };
    DXDraw1_.OnPresent = [this](const TDirectDrawSurface& surface, const TSurfaceChanges& changes) {
        DXDrawView_->Present(surface, changes);
    };

    // The first frame needs only stage 1's pictures: the other stages'
    // backgrounds (three of the four largest) wait until it is shown.
    LoadFirstStageImages(DXImageList1_);

    // DXInput1: keyboard from this window's key events; joystick 0 through
    // SDL.
    DXInput1_.SetJoystickSource(std::make_unique<TSdlJoystickSource>(TSdlStart::Later));
    DXInput1_.ActiveOnly = true;
    DXInput1_.IsForeground = [this] { return isActiveWindow(); };

    DXTimer1_.SetClock(std::make_unique<TAlarmClock>());
    DXTimer1_.Interval = 10;
    DXTimer1_.ActiveOnly = true;
    // An error in a frame is shown (inside the tick, so no further frame
    // runs behind the box) and the game goes on.
    DXTimer1_.OnTimer = [this](int lagCount) {
        const TFrameReport::TTickTiming timing(FrameReport_);
        Guarded([&] { DXTimer1Timer(lagCount); });
    };
    DXTimer1_.CanTick = [this] { return CanTick(); };
    // Asked before every tick: kept up to date by the screen's signals
    // rather than looked up each time (see WatchScreen).
    DXTimer1_.RefreshRate = [this] { return RefreshHz_ >= 0 ? RefreshHz_ : ScreenRefreshRate(); };
    DXTimer1_.OnEnabledChanged = [this](bool enabled) { TimerSwitched(enabled); };
    // A sound still playing when the game stopped: look again shortly.
    SoundSleepRetry_ = new QTimer(this);
    SoundSleepRetry_->setSingleShot(true);
    SoundSleepRetry_->setInterval(250);
    connect(SoundSleepRetry_, &QTimer::timeout, this, [this] { PutSoundToSleep(); });
    DXTimer1_.SetEnabled(true);
    // A menu or another application held the ticks back: resume as soon as
    // that is over.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this] { DXTimer1_.Recheck(); });

    // DXSound1 opens the sound device; without one the game is silent. The
    // device finds out on a thread of its own, once the first frame is up,
    // whether there is an output: without one the component closes, as if
    // it had not opened.
    // The device's thread tells it by starting, queued by name, a timer of
    // the main thread's: the call crosses the threads inside the toolkit
    // alone, with no function object of ours made on one thread and run on
    // the other.
    auto sound = std::make_unique<TSdlSoundDevice>(TSdlStart::Later);
    auto* noOutput = new QTimer(this);
    noOutput->setSingleShot(true);
    noOutput->setInterval(0);
    connect(noOutput, &QTimer::timeout, this, [this] { DXSound1_.Finalize(); });
    sound->OnNoOutput = [noOutput] { QMetaObject::invokeMethod(noOutput, "start", Qt::QueuedConnection); };
    DXSound1_.SetDevice(std::move(sound));
    DXSound1_.Initialize();
    LoadWaveCatalogue(DXWaveList1_);
}

bool TForm1::LoadLaterImage() {
    if (!LaterImagesLeft_) return false;
    bool loaded = false;
    Guarded([&] { loaded = plumora::LoadLaterImage(DXImageList1_); });
    LaterImagesLeft_ = loaded;
    return loaded;
}

void TForm1::LoadLaterImages() {
    while (LoadLaterImage()) {
    }
}

void TForm1::LoadLaterImagesWhenIdle() {
    // One picture a turn of the event loop, so that no key or frame waits
    // for more than one.
    if (LoadLaterImage()) QTimer::singleShot(0, this, [this] { LoadLaterImagesWhenIdle(); });
}

void TForm1::TimerSwitched(bool enabled) {
    FrameReport_.TimerEnabled(enabled);
    if (enabled) {
        SoundSleepRetry_->stop();
        DXSound1_.Wake();
    } else {
        PutSoundToSleep();
    }
}

void TForm1::PutSoundToSleep() {
    if (DXTimer1_.Enabled()) return;
    if (!DXSound1_.Sleep()) SoundSleepRetry_->start();
}

double TForm1::ScreenRefreshRate() const {
    const QScreen* s = screen();
    return s ? s->refreshRate() : 0.0;
}

void TForm1::WatchScreen() {
    QWindow* window = windowHandle();
    if (!window) return;
    const auto follow = [this] {
        BoundsMayHaveChanged();  // another screen may count in other pixels
        disconnect(RefreshWatch_);
        disconnect(AreaWatch_);
        RefreshHz_ = ScreenRefreshRate();
        if (QScreen* s = screen()) {
            RefreshWatch_ = connect(s, &QScreen::refreshRateChanged, this, [this](qreal hz) { RefreshHz_ = hz; });
            // The screen's size or its panels changed: once the desktop has
            // settled, a window that no longer fits is put back inside.
            AreaWatch_ = connect(s, &QScreen::availableGeometryChanged, this,
                                 [this] { QTimer::singleShot(0, this, [this] { KeepOnScreen(); }); });
        }
    };
    connect(window, &QWindow::screenChanged, this, follow);
    follow();
}

bool TForm1::CanTick() const {
    // Active only while one of the program's windows is the active window:
    // the application state alone can stay active after a closing dialog
    // handed the focus to another program.
    if (DXTimer1_.ActiveOnly && (QGuiApplication::applicationState() != Qt::ApplicationActive ||
                                 QApplication::activeWindow() == nullptr))
        return false;
    // Qt's timers run on while a menu is open; the game does not.
    return QApplication::activePopupWidget() == nullptr;
}

void TForm1::WatchMenu(QMenu* menu) {
    // The menu is still the active pop-up while it hides: look once it is gone.
    connect(menu, &QMenu::aboutToHide, this,
            [this] { QTimer::singleShot(0, this, [this] { DXTimer1_.Recheck(); }); });
}

TDisplayMode TForm1::FullScreenMode() const {
    if (!DXDraw1_.FullScreen() || !DXDraw1_.Initialized()) return {};
    return DXDraw1_.CurrentMode();
}

void TForm1::ShowMessage(const std::string& text) {
    if (MessageHandler_)
        MessageHandler_(text);
    else
        ShowMessageBox(text, this);
}

void TForm1::SetCursorPos(int x, int y) {
    if (CursorHandler_) {
        CursorHandler_(x, y);
        return;
    }
    // Wayland does not let a program move the pointer; there it stays.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
    QScreen* s = screen();
    if (!s) return;
    // A point of the full-screen mode lies on the real screen scaled.
    if (const TDisplayMode mode = FullScreenMode(); mode.Width > 0) {
        const QRect real = s->geometry();
        x = real.x() + int(int64_t(x) * real.width() / mode.Width);
        y = real.y() + int(int64_t(y) * real.height() / mode.Height);
    }
    QCursor::setPos(s, x, y);
}

void TForm1::StartDisplay() {
    DXDraw1_.StartDisplay();
    const bool full = DXDraw1_.FullScreen();
    DXDrawView_->SetFitToArea(full);
    if (full) setWindowState(windowState() | Qt::WindowFullScreen);
}

bool TForm1::event(QEvent* event) {
    // Taken at the override stage, a held game key's repeats go straight to
    // keyPressEvent: the toolkit's shortcut search, which maps the key for
    // every modifier combination, is spared some thirty times a second.
    if (event->type() == QEvent::ShortcutOverride && IsPlainGameKeyRepeat(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QMainWindow::event(event);
}

bool TForm1::IsPlainGameKeyRepeat(const QKeyEvent& event) const {
    constexpr Qt::KeyboardModifiers Chords = Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier;
    return event.isAutoRepeat() && !(event.modifiers() & Chords) &&
           IsGameKey(VirtualKeyOf(event.key(), event.modifiers()));
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    const int key = HeldKeys_.Press(event->nativeScanCode(), VirtualKeyOf(event->key(), event->modifiers()));
    if (key != 0) {
        DXInput1_.SetKeyDown(key, true);
        // A command acts once per press, not again on the key's auto-repeat.
        if (!event->isAutoRepeat() && isActiveWindow()) Guarded([&] { FormKeyDown(key); });
    }
    // Not consumed: the key also goes on as usual.
    QMainWindow::keyPressEvent(event);
}

void TForm1::keyReleaseEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat()) {
        const int key = HeldKeys_.Release(event->nativeScanCode(), VirtualKeyOf(event->key(), event->modifiers()));
        if (key != 0) DXInput1_.SetKeyDown(key, false);
    }
    QMainWindow::keyReleaseEvent(event);
}

void TForm1::ForgetKeys() {
    HeldKeys_.Clear();
    DXInput1_.ClearKeys();
}

void TForm1::focusOutEvent(QFocusEvent* event) {
    // Keys released elsewhere are never seen here: forget them all.
    ForgetKeys();
    QMainWindow::focusOutEvent(event);
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        if (!isActiveWindow()) ForgetKeys();
        DXTimer1_.Recheck();
    }
    QMainWindow::changeEvent(event);
    // Where the toolkit draws the window's title bar itself (Wayland), it
    // draws a new caption only with the window's next paint, and a paused
    // game paints nothing: the menu bar is painted again to carry it.
    if (event->type() == QEvent::WindowTitleChange && MainMenu1) MainMenu1->update();
    // Restored, minimised, full screen or back: the whole picture is shown
    // again, not only what the next frame changes; the frame may have come
    // or gone with the state.
    if (event->type() == QEvent::WindowStateChange) {
        BoundsMayHaveChanged();
        if (DXDrawView_) DXDrawView_->RepaintWhole();
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // The desktop shows the window again (restored, uncovered, its
    // compositor back to drawing it): the whole picture goes with it.
    if (watched == windowHandle() && event->type() == QEvent::Expose && DXDrawView_) DXDrawView_->RepaintWhole();
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    BoundsMayHaveChanged();  // hidden, it was looked up afresh each time
    if (Shown_) return;
    Shown_ = true;
    WatchScreen();
    if (QWindow* window = windowHandle()) window->installEventFilter(this);
    // AutoInitialize: the display starts when the window is first shown.
    Guarded([this] { StartDisplay(); });
}

}  // namespace plumora
