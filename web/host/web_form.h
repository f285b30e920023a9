#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game_components.h"
#include "page.h"
#include "canvas_presenter.h"
#include "message_hold.h"
#include "held_keys.h"

namespace plumora {

// What the page gives the game: the frame timer's clock and the rate of
// its frames, the sound device, the pad and the way into the canvas. A
// missing clock leaves the timer to Fire(); a missing device is silence.
struct TWebDevices {
    std::unique_ptr<TTimerClock> Clock;
    std::function<double()> RefreshRate;
    std::unique_ptr<TSoundDevice> Sound;
    std::unique_ptr<TJoystickSource> Joystick;
    TCanvasPresenter::TPut Put;
};

// The main window Form1 in a browser tab: the game's components on the
// page's devices, the main window's commands, keys, pause and full screen
// as the desktop has them, and the dialogs' buttons and links. The page
// draws the menus, boxes and dialogs and reports what the player did;
// everything that decides is here.
//
// Where a page cannot do what the desktop does it does what comes
// closest: the message box does not stop the program, so the rest of the
// tick's picture and sounds wait for it (TMessageHold) and no tick runs
// while it is open; closing the game stops the timer and the sound and
// tells the page; the mouse pointer is never moved.
class TWebForm : public TGameComponents {
public:
    // Makes this the form reference Form1 and runs FormCreate.
    TWebForm(TPage& page, TWebDevices devices);
    ~TWebForm() override;

    // The window's outer bounds: in full screen the display mode's, else
    // those of the desktop's window for a 632 x 434 client area.
    TRect WindowBounds() const override;
    void ShowMessage(const std::string& text) override;
    void SetCursorPos(int, int) override {}

    // The first showing: the display comes up and its empty picture is put.
    void Show();

    // From the page. KeyEvent gives whether the game uses the key (the page
    // then keeps it from the browser).
    bool KeyEvent(std::string_view code, bool down, bool repeat);
    void Command(std::string_view itemName);
    void MenuOpen(bool open);
    void Focus(bool active);
    void FullScreenChanged(bool on);
    void MessageClosed();
    void DialogOk(std::string_view dialog);
    void Link(std::string_view dialog, std::string_view link);

    // The pictures of the stages after the first, which the form leaves
    // for after the first frame: one decoded (the page calls this when it
    // is idle; false when none was left), or all that are left. A tick
    // after the first finds them all there.
    bool LoadLaterImage();
    void LoadLaterImages();

    bool Ended() const { return Ended_; }
    bool MessageOpen() const { return !Messages_.empty(); }
    const std::vector<std::string>& OpenDialogs() const { return OpenDialogs_; }
    TCanvasPresenter& Presenter() { return Presenter_; }

    // The main window's handlers, as the desktop names them.
    void DXTimer1Timer(int lagCount);
    void DXDraw1Initialize();
    void DXDraw1Finalize();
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
    // The game's own switch asks the browser for full screen or out of it;
    // when the browser has left it on its own the switch only follows.
    void ToggleFullScreen(bool askBrowser = true);

    // A menu item as the page shows it now.
    struct TItemState {
        std::string Caption;
        bool Checked = false;
        bool Enabled = true;
    };
    const TItemState& Item(const std::string& name) const { return Items_.at(name); }

private:
    void createComponents(TWebDevices& devices);
    bool CanTick() const;
    bool Modal() const { return MessageOpen() || !OpenDialogs_.empty(); }
    void StartDisplay();
    void ShowModal(const std::string& dialog);
    void CloseDialog(std::string_view dialog);
    void ForgetKeys();
    // Whether the game reads the key or acts on it.
    bool UsesKey(int virtualKey) const;
    void SetPauseCaptions(const std::string& caption);
    void SetCaption(const std::string& item, const std::string& caption);
    void SetChecked(const std::string& item, bool checked);
    void SendItem(const std::string& item);
    void OpenEndpoint(const std::string& address);
    // Closing as a page can: the timer and the sound stop for good and the
    // page says so.
    void EndGame();
    // Runs a handler; an error it raises is shown in the message box and
    // the game goes on, as the desktop's error box does.
    void Guarded(const std::function<void()>& handler);

    TPage& Page_;
    TCanvasPresenter Presenter_;
    TMessageHold Hold_;
    THeldKeys HeldKeys_;
    std::deque<std::string> Messages_;  // the one shown first
    std::vector<std::string> OpenDialogs_;
    bool AdvertOverAbout_ = false;
    std::map<std::string, TItemState> Items_;
    bool Active_ = true;
    bool MenuOpen_ = false;
    // The display's surface holds a frame (not just the black of a new
    // display): it may be put again whole.
    bool FrameOnSurface_ = false;
    bool Ended_ = false;
    bool Ticked_ = false;
    bool LaterImagesLeft_ = true;
};

}  // namespace plumora
