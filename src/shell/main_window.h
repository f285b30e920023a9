#pragma once

#include <QMainWindow>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "dialog_host.h"
#include "game_components.h"
#include "frame_report.h"
#include "held_keys.h"

class QAction;
class QActionGroup;
class QDialog;
class QMenu;
class QMenuBar;

class QTimer;

namespace plumora {

class TDXDrawView;
class TFrameExtentsWatch;
class TMenuKeys;

// How the main window's frame behaves: fixed with a caption (as the window
// starts), resizable within the window's limits (after a return from full
// screen), or none (full screen).
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable };

// The main window Form1: the game's display, its components, the main and
// pop-up menus, the key commands, pause and full screen.
//
// Hooks for tests and tools that drive the window without a desktop:
// - the window can be made and used without being shown; StartDisplay()
//   brings the display up directly, so a hidden window runs frames;
// - DXTimer1().ManualClock = true stops the real clock; DXTimer1().Fire()
//   then runs one frame;
// - SetMessageHandler replaces the game's message box (the handler answers
//   it: returning is pressing OK), SetCursorHandler the pointer moves;
// - DXDraw1().OfferedModes can be replaced to offer other screen modes;
// - DXInput1().IsForeground can be replaced to feed keys to a hidden window;
// - errors that a handler raises go to TApplication::HandleException, whose
//   box the application's SetErrorHandler replaces.
// The constructor makes this window the form reference Form1 before it runs
// FormCreate (the game reaches its window by Form1 from the start); the
// destructor clears the reference.
class TForm1 : public QMainWindow, public TGameComponents {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The widget that shows DXDraw1's frames.
    TDXDrawView& DXDrawView() const { return *DXDrawView_; }

    // Window services of the game. The bounds are read every tick: they are
    // kept from the events that change them (moves, resizes, window-state
    // changes, showing, a change of screen, and the window manager's frame
    // changing on its own) and looked up again only after one of those; a
    // hidden window, which gets no such events when it is moved, is looked up
    // each time (cheaply: there is no frame to ask the desktop for).
    TRect WindowBounds() const override;
    void ShowMessage(const std::string& text) override;
    void SetCursorPos(int x, int y) override;

    using TMessageHandler = std::function<void(const std::string& text)>;
    void SetMessageHandler(TMessageHandler handler) { MessageHandler_ = std::move(handler); }
    using TCursorHandler = std::function<void(int x, int y)>;
    void SetCursorHandler(TCursorHandler handler) { CursorHandler_ = std::move(handler); }

    // What the information dialogs use of this window.
    TDialogHost& DialogHost() { return DialogHost_; }

    // Event handlers and commands. OnCreate and New Game are the game's own
    // FormCreate and StartNewGame (game_handlers.h), called as they are.
    void DXTimer1Timer(int lagCount);
    void DXDraw1Initialize();
    void DXDraw1Finalize();
    // The key commands: Esc, F1, F2, F11 and Pause by virtual-key code.
    void FormKeyDown(int virtualKey);
    void MenuFileNewClick();
    void MenuFilePauseClick();
    void MenuViewFullClick();
    void MenuHelpPomoc1Click();
    void MenuHelpAboutClick();
    void MenuHelpReklamaClick();
    void MenuFileCloseClick();
    void ShowHelp();
    void TogglePause();
    void ToggleFullScreen();

    // Brings the display up in the mode DXDraw1.Options selects and shows
    // the window in that mode; throws when the mode cannot be set.
    void StartDisplay();
    // The stored window placement (position, size, show state).
    void SaveWindowPlacement();
    // Centres the window's frame on its screen, kept inside the screen's
    // available area with the top-left corner first (the title bar and the
    // menus stay reachable on a small screen). Before the window manager has
    // framed the window its frame is not known: the client area is centred
    // instead, and once the frame is known the window is placed again if
    // its frame does not fit. The constructor places the window, so that it
    // has its place before the game starts.
    void PlaceOnScreen();
    void RestoreWindowPlacement();
    bool PlacementStored() const { return Placement_.has_value(); }
    TFormBorderStyle BorderStyle() const { return BorderStyle_; }

    // The main menu MainMenu1 (the menu bar) and its items.
    QMenuBar* MainMenu1 = nullptr;
    QMenu* MenuFile = nullptr;
    QAction* MenuFileNew = nullptr;
    QAction* N2 = nullptr;
    QAction* MenuFilePause = nullptr;
    QAction* MenuFileLinia = nullptr;
    QAction* MenuFileClose = nullptr;
    QAction* N4 = nullptr;
    QMenu* View1 = nullptr;
    QAction* MenuViewFull = nullptr;
    QAction* MenuViewWindow = nullptr;
    QActionGroup* ViewGroup = nullptr;  // GroupIndex 1
    QAction* N1 = nullptr;
    QMenu* MenuHelp = nullptr;
    QAction* MenuHelpPomoc1 = nullptr;
    QAction* MenuHelpAbout = nullptr;
    QAction* MenuHelpReklama = nullptr;
    QAction* N3 = nullptr;
    QAction* Close1 = nullptr;

    // The pop-up menu PopupMenu1, opened by a right click on the display.
    QMenu* PopupMenu1 = nullptr;
    QAction* PopupNew = nullptr;
    QAction* N5 = nullptr;
    QAction* PopupPause = nullptr;
    QAction* N6 = nullptr;
    QAction* PopupFull = nullptr;
    QAction* N7 = nullptr;
    QAction* PopupHelp = nullptr;
    QAction* PopupAbout = nullptr;
    QAction* N8 = nullptr;
    QAction* PopupClose = nullptr;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The display mode of full screen while it is up; zero otherwise.
    TDisplayMode FullScreenMode() const;
    void createComponents();
    void createActions();
    void createMenus();
    void connectActions();

    QAction* NewItem(const char* name, const QString& caption);
    QAction* NewSeparator(const char* name);
    void OnClick(QAction* item, void (TForm1::*handler)());
    void WatchMenu(QMenu* menu);
    // Whether a key (virtual-key code) is one of the game's bound keys.
    bool IsGameKey(int virtualKey) const;
    // Whether a key event is an auto-repeat of a held game key without Alt,
    // Ctrl or Meta: no shortcut of the window's can match it (the menus'
    // only ones are the menu bar's Alt mnemonics), and the game reads the
    // key as held, so the toolkit need not look for one.
    bool IsPlainGameKeyRepeat(const QKeyEvent& event) const;

    bool CanTick() const;
    double ScreenRefreshRate() const;
    // From the first showing on, the window's screen is followed through its
    // signals: its refresh rate (the timer asks for it before every tick) and
    // its available area (KeepOnScreen).
    void WatchScreen();
    // A window whose frame no longer fits the screen's available area is
    // placed again (PlaceOnScreen); not in full screen.
    void KeepOnScreen();
    // Whether a frame of `frame` at `corner` lies inside the screen's
    // available area.
    bool FrameFits(QPoint corner, QSize frame) const;
    // The timer went on or off: the frame report's stretches, and the sound
    // device asleep while the game stands still.
    void TimerSwitched(bool enabled);
    void PutSoundToSleep();
    void ShowModal(QDialog* dialog);
    void ForgetKeys();
    void SetBorderStyle(TFormBorderStyle style);
    // Keeps a resizable window's outer size within 640 x 480 for the frame
    // it has now.
    void ApplySizeLimit();
    // After a move or resize: a frame seen for the first time places the
    // window (PlaceOnScreen) and sets the size limit.
    void FrameMayHaveChanged();
    // The window manager may have put a new frame around the window, which
    // stays where it is (no move or resize event): the bounds are looked
    // up again, and the placement is checked (FrameMayHaveChanged) once the
    // toolkit has read the frame.
    void FrameExtentsMayHaveChanged();
    // The window's frame on the screen as the desktop reports it now.
    QRect FrameGeometryNow() const;
    // The kept bounds are looked up again at the next WindowBounds.
    void BoundsMayHaveChanged() { FrameBounds_.reset(); }

    // The window size for a 632 x 434 client area below the menu bar.
    QSize WindowSizeForClient() const;
    // The window's frame (decorations) on this desktop, as last seen.
    QSize FrameExtents() const;
    void SetPauseCaptions(const QString& caption);
    // The pictures LoadFirstStageImages left out: one (false when none was
    // left or it failed, which is shown), all of them, or one a turn of
    // the event loop until they are there.
    bool LoadLaterImage();
    void LoadLaterImages();
    void LoadLaterImagesWhenIdle();

    struct TPlacement {
        QRect Geometry;
        Qt::WindowStates State;
    };

    TDXDrawView* DXDrawView_ = nullptr;
    TMenuKeys* MenuKeys_ = nullptr;
    THeldKeys HeldKeys_;
    TDialogHost DialogHost_;
    TMessageHandler MessageHandler_;
    TCursorHandler CursorHandler_;
    TFormBorderStyle BorderStyle_ = bsSingle;
    std::optional<TPlacement> Placement_;
    mutable QSize FrameExtents_;
    // The frame's bounds while the window is shown; none until looked up.
    mutable std::optional<TRect> FrameBounds_;
    std::unique_ptr<TFrameExtentsWatch> FrameExtentsWatch_;
    bool Shown_ = false;
    TFrameReport FrameReport_;
    double RefreshHz_ = -1;  // below zero: not followed yet
    QMetaObject::Connection RefreshWatch_;
    QMetaObject::Connection AreaWatch_;
    QTimer* SoundSleepRetry_ = nullptr;
    bool PlaceWhenFramed_ = false;
    bool LaterImagesLeft_ = true;
};

}  // namespace plumora
