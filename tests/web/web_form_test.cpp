// The main window in the page: the real catalogue, rules and frame timer
// on scripted animation frames, a recording page, a sound device that
// writes down its starts. What the player does comes in as the page
// reports it; what the page is asked to do is read back.
#include "web_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "wave_table.h"
#include "endpoints.h"
#include "actors.h"
#include "engine.h"
#include "frame_clock.h"

namespace plumora {
namespace {

using TLog = std::vector<std::string>;

// The page's side, written down call by call.
class TRecordingPage final : public TPage {
public:
    void SetTitle(const std::string& text) override { Calls.push_back("title " + text); }
    void SetItem(const std::string& name, const std::string& caption, bool checked, bool enabled) override {
        Calls.push_back("item " + name + " '" + caption + "'" + (checked ? " checked" : "") +
                        (enabled ? "" : " disabled"));
    }
    void ShowMessage(const std::string& text) override { Calls.push_back("message " + text); }
    void ShowDialog(const std::string& name) override { Calls.push_back("dialog " + name); }
    void OpenAddress(const std::string& address) override { Calls.push_back("open " + address); }
    void SetFullScreen(bool on) override { Calls.push_back(on ? "full screen" : "window"); }
    void GameEnded() override { Calls.push_back("ended"); }

    TLog Take() { return std::exchange(Calls, {}); }
    TLog Calls;
};

// Starts of the catalogue's sounds, by name.
class TRecordingSoundDevice final : public TSoundDevice {
public:
    explicit TRecordingSoundDevice(TLog& log) : Log_(log) {}
    bool Open() override { return true; }
    void Close() override {}
    bool Playing() const override { return false; }
    std::unique_ptr<TPreparedSound> Prepare(std::span<const uint8_t> wave) override {
        for (const TWaveEntry& entry : WaveCatalogue())
            if (entry.Wave.data() == wave.data() ||
                std::equal(entry.Wave.begin(), entry.Wave.end(), wave.begin(), wave.end()))
                return std::make_unique<TSound>(Log_, entry.Name);
        return nullptr;
    }

private:
    class TSound final : public TPreparedSound {
    public:
        TSound(TLog& log, std::string name) : Log_(log), Name_(std::move(name)) {}
        void Play(bool, int) override { Log_.push_back(Name_); }
        void WaitUntilDone() override {}

    private:
        TLog& Log_;
        std::string Name_;
    };
    TLog& Log_;
};

// One page with its game; one at a time (the game's state is global).
class TWebPage {
public:
    TWebPage() {
        GameState = TGameState{};
        auto clock = std::make_unique<TAnimationFrameClock>([this](bool on) { Asking = on; });
        Clock = clock.get();
        TWebDevices devices;
        devices.Clock = std::move(clock);
        devices.RefreshRate = [this] { return Clock->RefreshRate(); };
        devices.Sound = std::make_unique<TRecordingSoundDevice>(Sounds);
        devices.Put = [this](const uint8_t* rgba, int width, int height, const TRect& dirty) {
            Puts.push_back(dirty);
            LastPicture = rgba;
            EXPECT_EQ(width, 632);
            EXPECT_EQ(height, 431);
        };
        Form = std::make_unique<TWebForm>(Page, std::move(devices));
        TDXTimer& timer = Form->DXTimer1();
        auto tick = timer.OnTimer;
        timer.OnTimer = [this, tick](int lag) {
            ++Ticks;
            tick(lag);
        };
        Form->Show();
    }
    ~TWebPage() {
        Form.reset();
        GameState = TGameState{};
    }
    TWebPage(const TWebPage&) = delete;
    TWebPage& operator=(const TWebPage&) = delete;

    // One animation frame of a 60 Hz screen, if the page is asked for one.
    void Frame() {
        TimeMs += 1000.0 / 60;
        if (Asking) Clock->Frame(int64_t(std::llround(TimeMs * 1e6)));
    }
    // n frames; the ticks they brought.
    int Frames(int n) {
        const int before = Ticks;
        for (int i = 0; i < n; ++i) Frame();
        return Ticks - before;
    }
    bool Key(const char* code, bool down = true, bool repeat = false) { return Form->KeyEvent(code, down, repeat); }
    bool Press(const char* code) {
        const bool used = Key(code, true);
        Key(code, false);
        return used;
    }
    bool TimerOn() { return Form->DXTimer1().Enabled(); }
    bool WholePut() const {
        for (const TRect& r : Puts)
            if (r == Bounds(0, 0, 632, 431)) return true;
        return false;
    }
    // The bird on the ninth worm for the next tick.
    void NinthWormAhead() {
        TGameState& g = GameState;
        g.WormsEaten = 8;
        g.Worm1->X = 200;
        g.Tiger1->X = -100;
        g.Tiger2->X = -200;
        g.Bird->X = 200 - 29;
        g.Bird->Y = g.Worm1->Y - 28;
    }

    TRecordingPage Page;
    TLog Sounds;
    std::vector<TRect> Puts;
    const uint8_t* LastPicture = nullptr;
    TAnimationFrameClock* Clock = nullptr;
    bool Asking = false;
    double TimeMs = 1000;
    int Ticks = 0;
    std::unique_ptr<TWebForm> Form;
};

class WebFormTest : public ::testing::Test, public TWebPage {
protected:
    // For the tests that go through several pages, one after the other.
    void CloseThisPage() {
        Form.reset();
        GameState = TGameState{};
    }
};

TEST_F(WebFormTest, StartsWithTheBlackPictureThenTicksAtEveryFrame) {
    // Shown: the display's empty picture goes whole into the canvas; the
    // page is told nothing it does not show already.
    ASSERT_EQ(Puts, std::vector<TRect>{Bounds(0, 0, 632, 431)});
    EXPECT_TRUE(Page.Calls.empty());
    EXPECT_TRUE(TimerOn());
    EXPECT_TRUE(Asking);
    EXPECT_EQ(Frames(60), 60);
    // The counter sits at the window's width less 40, as on the desktop.
    EXPECT_EQ(Form->WindowBounds(), Bounds(0, 0, 632, 453));
    EXPECT_EQ(Form1, Form.get());
}

// The backgrounds of stages 2 to 4 are decoded after the first frame: in
// the page's idle time, one at a time, and at the latest before the second
// tick, which then draws as a page that had them from the start.
TEST_F(WebFormTest, TheLaterStagesPicturesComeAfterTheFirstFrame) {
    const TDXImageList& images = Form->DXImageList1();
    const char* const later[] = {"back2", "back3", "back4"};
    for (const char* name : later) EXPECT_EQ(images.FindImage(name).Picture.Width(), 0) << name;
    ASSERT_EQ(Frames(1), 1);
    for (const char* name : later) EXPECT_EQ(images.FindImage(name).Picture.Width(), 0) << name << " in the first tick";
    // No idle time came: the second tick loads them before it draws.
    GameState.Stage = 2;
    ASSERT_EQ(Frames(1), 1);
    for (const char* name : later) EXPECT_GT(images.FindImage(name).Picture.Width(), 0) << name;
    EXPECT_FALSE(Form->LoadLaterImage());
    ASSERT_NE(LastPicture, nullptr);
    const std::vector<uint8_t> picture(LastPicture, LastPicture + 632 * 431 * 4);

    CloseThisPage();
    TWebPage idle;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(idle.Form->LoadLaterImage()) << later[i];
    EXPECT_FALSE(idle.Form->LoadLaterImage());
    ASSERT_EQ(idle.Frames(1), 1);
    GameState.Stage = 2;
    ASSERT_EQ(idle.Frames(1), 1);
    ASSERT_NE(idle.LastPicture, nullptr);
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), idle.LastPicture)) << "the second stage's picture differs";
}

TEST_F(WebFormTest, PauseTwiceShowsTheDesktopsCaptions) {
    Frames(5);
    EXPECT_TRUE(Press("Pause"));
    EXPECT_FALSE(TimerOn());
    EXPECT_FALSE(Asking);  // no frames asked for while paused
    EXPECT_EQ(Page.Take(), (TLog{"item MenuFilePause 'Play'", "item PopupPause 'Play'",
                                  "title  Plumora - Game Paused - Press \"Pause\" to play"}));
    EXPECT_EQ(Frames(30), 0);
    Form->Command("PopupPause");
    EXPECT_TRUE(TimerOn());
    EXPECT_EQ(Page.Take(), (TLog{"title  Plumora ", "item MenuFilePause 'Pause [Pause]'",
                                  "item PopupPause 'Pause [Pause]'"}));
    EXPECT_EQ(Frames(30), 30);
    EXPECT_EQ(Form->Item("MenuFilePause").Caption, "Pause [Pause]");
}

TEST_F(WebFormTest, NewGameWhilePausedRunsWithThePausedCaptions) {
    Press("Pause");
    Page.Take();
    GameState.WormsEaten = 5;
    Press("F2");
    EXPECT_TRUE(TimerOn());
    EXPECT_EQ(GameState.WormsEaten, 0);
    EXPECT_TRUE(Page.Calls.empty());
    EXPECT_EQ(Form->Item("PopupPause").Caption, "Play");
}

TEST_F(WebFormTest, FullScreenAndBackThroughTheKeyAndTheItems) {
    Frames(3);
    Puts.clear();
    EXPECT_TRUE(Press("F11"));
    EXPECT_EQ(Page.Take(), (TLog{"item MenuViewFull 'Full Screen  [F11]' checked",
                                  "item MenuViewWindow 'Small Window [F11]'",
                                  "item PopupFull 'Small Window [F11]'", "full screen"}));
    EXPECT_TRUE(Form->DXDraw1().FullScreen());
    EXPECT_TRUE(TimerOn());  // the display's restart turned it on
    // The display mode's bounds: the counter moves to 600.
    EXPECT_EQ(Form->WindowBounds(), Bounds(0, 0, 640, 480));
    // The canvas keeps the old picture until the new display's first
    // frame, which goes whole: also when the page comes back meanwhile,
    // which puts a picture with one again.
    Form->Focus(false);
    Form->Focus(true);
    EXPECT_TRUE(Puts.empty());
    EXPECT_EQ(Frames(1), 1);
    EXPECT_TRUE(WholePut());
    // "Small Window" and "Full Screen" both switch.
    Form->Command("MenuViewWindow");
    EXPECT_EQ(Page.Take(), (TLog{"item MenuViewWindow 'Small Window [F11]' checked",
                                  "item MenuViewFull 'Full Screen  [F11]'",
                                  "item PopupFull 'Full Screen [F11]'", "window"}));
    EXPECT_EQ(Form->WindowBounds(), Bounds(0, 0, 632, 453));
    Form->Command("MenuViewFull");
    EXPECT_EQ(Page.Take().back(), "full screen");
    Form->Command("PopupFull");
    EXPECT_EQ(Page.Take().back(), "window");
}

TEST_F(WebFormTest, FullScreenWhilePausedRunsTheGame) {
    Press("Pause");
    Press("F11");
    EXPECT_TRUE(TimerOn());
    EXPECT_EQ(Form->Item("MenuFilePause").Caption, "Play");
    Press("Pause");
    EXPECT_FALSE(TimerOn());
}

TEST_F(WebFormTest, LeavingFullScreenInTheBrowserIsTheGamesOwnSwitchBack) {
    Press("F11");
    Press("Pause");  // the display restart will turn the timer on again
    Page.Take();
    // In full screen Esc is the browser's: the game does not end and the
    // page lets the browser have the key.
    EXPECT_FALSE(Press("Escape"));
    EXPECT_FALSE(Form->Ended());
    EXPECT_TRUE(Page.Calls.empty());
    Form->FullScreenChanged(false);
    EXPECT_EQ(Page.Take(), (TLog{"item MenuViewWindow 'Small Window [F11]' checked",
                                  "item MenuViewFull 'Full Screen  [F11]'",
                                  "item PopupFull 'Full Screen [F11]'"}));
    EXPECT_FALSE(Form->DXDraw1().FullScreen());
    EXPECT_TRUE(TimerOn());
    // What the game already shows changes nothing.
    Form->FullScreenChanged(false);
    EXPECT_TRUE(Page.Calls.empty());
    // The browser entering full screen by itself: the game follows too.
    Form->FullScreenChanged(true);
    EXPECT_TRUE(Form->DXDraw1().FullScreen());
    EXPECT_EQ(Page.Take().size(), 3u);
}

TEST_F(WebFormTest, EscapeAndTheCloseItemsEndTheGame) {
    CloseThisPage();
    for (const char* way : {"Escape", "MenuFileClose", "Close1", "PopupClose"}) {
        SCOPED_TRACE(way);
        TWebPage fresh;
        if (std::string(way) == "Escape")
            EXPECT_TRUE(fresh.Press("Escape"));
        else
            fresh.Form->Command(way);
        EXPECT_EQ(fresh.Page.Take(), TLog{"ended"});
        EXPECT_TRUE(fresh.Form->Ended());
        EXPECT_FALSE(fresh.TimerOn());
        EXPECT_FALSE(fresh.Asking);
        EXPECT_FALSE(fresh.Form->DXDraw1().Initialized());
        // Nothing reaches the game any more.
        EXPECT_FALSE(fresh.Press("Pause"));
        fresh.Form->Command("MenuFileNew");
        fresh.Form->Focus(true);
        EXPECT_EQ(fresh.Frames(10), 0);
        EXPECT_TRUE(fresh.Page.Calls.empty());
    }
}

TEST_F(WebFormTest, ClosingInFullScreenLeavesItFirst) {
    Press("F11");
    Page.Take();
    Form->Command("Close1");
    EXPECT_EQ(Page.Take(), (TLog{"window", "ended"}));
}

TEST_F(WebFormTest, EachItemRunsItsHandler) {
    const struct {
        const char* Item;
        const char* Call;  // the page's first call after it
        bool TimerAfter;
    } cases[] = {
        {"MenuFilePause", "item MenuFilePause 'Play'", false},
        {"PopupPause", "item MenuFilePause 'Play'", false},
        {"MenuViewFull", "item MenuViewFull 'Full Screen  [F11]' checked", true},
        {"MenuViewWindow", "item MenuViewFull 'Full Screen  [F11]' checked", true},
        {"PopupFull", "item MenuViewFull 'Full Screen  [F11]' checked", true},
        {"MenuHelpPomoc1", "dialog PagesDlg", false},
        {"PopupHelp", "dialog PagesDlg", false},
        {"MenuHelpAbout", "dialog AboutBox", false},
        {"PopupAbout", "dialog AboutBox", false},
        {"MenuHelpReklama", "dialog OKBottomDlg", false},
    };
    // Names that are no item, and separators, do nothing.
    for (const char* name : {"", "N2", "MenuFile", "menufilenew", "MenuHelpHelp"}) {
        SCOPED_TRACE(name);
        Form->Command(name);
        EXPECT_TRUE(Page.Calls.empty());
        EXPECT_TRUE(TimerOn());
    }
    CloseThisPage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Item);
        TWebPage fresh;
        fresh.Form->Command(c.Item);
        const TLog calls = fresh.Page.Take();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front(), c.Call);
        EXPECT_EQ(fresh.TimerOn(), c.TimerAfter);
    }
    for (const char* item : {"MenuFileNew", "PopupNew"}) {
        SCOPED_TRACE(item);
        TWebPage fresh;
        fresh.Press("Pause");
        GameState.WormsEaten = 4;
        fresh.Form->Command(item);
        EXPECT_EQ(GameState.WormsEaten, 0);
        EXPECT_TRUE(fresh.TimerOn());
    }
}

TEST_F(WebFormTest, HelpStopsTheGameUntilItsOk) {
    EXPECT_TRUE(Press("F1"));
    EXPECT_EQ(Page.Take(), TLog{"dialog PagesDlg"});
    EXPECT_FALSE(TimerOn());
    EXPECT_EQ(Form->OpenDialogs(), TLog{"PagesDlg"});
    // The keys are the dialog's meanwhile, as on the desktop.
    EXPECT_FALSE(Press("Pause"));
    EXPECT_FALSE(Press("F11"));
    Form->Command("MenuFileNew");
    EXPECT_TRUE(Page.Calls.empty());
    // OK of another dialog than the open one: nothing.
    Form->DialogOk("AboutBox");
    EXPECT_FALSE(TimerOn());
    Form->DialogOk("PagesDlg");
    EXPECT_TRUE(TimerOn());
    EXPECT_TRUE(Form->OpenDialogs().empty());
    EXPECT_EQ(Frames(5), 5);
}

TEST_F(WebFormTest, AboutLeadsOnToTheAdvertisement) {
    Form->Command("MenuHelpAbout");
    Form->DialogOk("AboutBox");
    EXPECT_EQ(Page.Take(), (TLog{"dialog AboutBox", "dialog OKBottomDlg"}));
    EXPECT_FALSE(TimerOn());
    EXPECT_EQ(Form->OpenDialogs(), (TLog{"AboutBox", "OKBottomDlg"}));
    Form->DialogOk("OKBottomDlg");
    EXPECT_TRUE(TimerOn());
    EXPECT_TRUE(Form->OpenDialogs().empty());
    // The Advertisement on its own closes only itself.
    Form->Command("MenuHelpReklama");
    Form->DialogOk("OKBottomDlg");
    EXPECT_TRUE(TimerOn());
    EXPECT_TRUE(Form->OpenDialogs().empty());
}

TEST_F(WebFormTest, LinksOpenTheirAddressesAndInFullScreenEndTheGame) {
    const std::string mail = "mailto:";
    const struct {
        const char* Dialog;
        const char* Link;
        std::string Address;
    } cases[] = {
        {"AboutBox", "Label6", mail + AboutMailAddress},
        {"AboutBox", "Label7", WebPageAddress},
        {"OKBottomDlg", "Button1", WebPageAddress},
        {"OKBottomDlg", "Button2", mail + AdvertMailAddress},
    };
    // A link of a dialog that is not open, or no link at all: nothing.
    Form->Link("AboutBox", "Label7");
    Form->Command("MenuHelpAbout");
    Page.Take();
    Form->Link("AboutBox", "Button1");
    Form->Link("AboutBox", "OKButton");
    EXPECT_TRUE(Page.Calls.empty());
    CloseThisPage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Link);
        const std::string opener = std::string(c.Dialog) == "AboutBox" ? "MenuHelpAbout" : "MenuHelpReklama";
        {
            TWebPage window;
            window.Form->Command(opener.c_str());
            window.Page.Take();
            window.Form->Link(c.Dialog, c.Link);
            EXPECT_EQ(window.Page.Take(), TLog{"open " + c.Address});
            EXPECT_FALSE(window.Form->Ended());
            EXPECT_EQ(window.Form->OpenDialogs().size(), 1u);  // the dialog stays open
        }
        {
            TWebPage full;
            full.Press("F11");
            full.Form->Command(opener.c_str());
            full.Page.Take();
            full.Form->Link(c.Dialog, c.Link);
            EXPECT_EQ(full.Page.Take(), (TLog{"open " + c.Address, "window", "ended"}));
            EXPECT_TRUE(full.Form->Ended());
        }
    }
}

TEST_F(WebFormTest, TheWarningHoldsTheRestOfItsTickUntilClosed) {
    Frames(3);
    Sounds.clear();
    NinthWormAhead();
    Puts.clear();
    EXPECT_EQ(Frames(1), 1);
    // The box is up over the last frame: this tick's frame and its sounds
    // wait, and no tick runs.
    EXPECT_EQ(Page.Take(), TLog{"message  Be Careful !"});
    EXPECT_TRUE(Form->MessageOpen());
    EXPECT_TRUE(Puts.empty());
    EXPECT_TRUE(Sounds.empty());
    EXPECT_TRUE(TimerOn());  // the reset after the box turned it on: the box holds the ticks
    EXPECT_EQ(Frames(20), 0);
    EXPECT_FALSE(Press("ArrowLeft"));  // the box has the keys
    // OK: the held frame whole, then the tick's sounds in their order.
    Form->MessageClosed();
    EXPECT_FALSE(Form->MessageOpen());
    EXPECT_EQ(Puts, std::vector<TRect>{Bounds(0, 0, 632, 431)});
    EXPECT_EQ(Sounds, (TLog{"koniec", "zdech"}));
    EXPECT_EQ(GameState.StarHunting, 1);
    EXPECT_EQ(GameState.Stage, 1);
    // The ticks go on from the next frame.
    EXPECT_EQ(Frames(1), 1);
    // A second close has nothing to close.
    Puts.clear();
    Form->MessageClosed();
    EXPECT_TRUE(Puts.empty());
}

TEST_F(WebFormTest, AnErrorInATickIsShownInTheMessageBoxAndTheGameGoesOn) {
    Frames(2);
    // A picture the frame asks for by name is gone.
    Form->DXImageList1().FindImage("spider").Name = "gone";
    EXPECT_EQ(Frames(1), 1);
    EXPECT_EQ(Page.Take(), TLog{"message Image 'spider' not found"});
    EXPECT_EQ(Frames(20), 0);
    Form->DXImageList1().FindImage("gone").Name = "spider";
    Form->MessageClosed();
    EXPECT_EQ(Frames(3), 3);
    EXPECT_TRUE(Page.Calls.empty());
}

TEST_F(WebFormTest, NoTicksWhileTheMenuIsOpenOrThePageIsAway) {
    Frames(2);
    Form->MenuOpen(true);
    EXPECT_EQ(Frames(20), 0);
    Form->MenuOpen(false);
    EXPECT_EQ(Frames(3), 3);
    // Away with a key held: back, the key is forgotten and the picture put
    // again whole at once.
    EXPECT_TRUE(Key("ArrowRight"));
    Frames(1);
    const double x = GameState.Bird->X;
    Form->Focus(false);
    EXPECT_EQ(Frames(20), 0);
    Puts.clear();
    Form->Focus(true);
    EXPECT_TRUE(WholePut());
    EXPECT_EQ(Frames(3), 3);
    EXPECT_EQ(GameState.Bird->X, x);
}

TEST_F(WebFormTest, KeysMoveTheBirdAndTheRestAreLeftToTheBrowser) {
    Frames(2);
    const double x = GameState.Bird->X;
    EXPECT_TRUE(Key("ArrowRight"));
    Frames(4);
    EXPECT_TRUE(Key("ArrowRight", true, true));  // auto-repeat: still held
    Frames(2);
    EXPECT_TRUE(Key("ArrowRight", false));
    Frames(2);
    EXPECT_EQ(GameState.Bird->X, x + 6 * 3);
    // The keypad and the letters of the bindings too.
    const double y = GameState.Bird->Y;
    Key("Numpad2");
    Frames(2);
    Key("Numpad2", false);
    Key("KeyK");
    Frames(1);
    Key("KeyK", false);
    EXPECT_EQ(GameState.Bird->Y, y + 3);
    // Keys the game neither reads nor acts on are the browser's.
    for (const char* code : {"KeyQ", "Tab", "F5", "Digit1", "MetaLeft", "Unidentified"}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(Press(code));
    }
    CloseThisPage();
    for (const char* code : {"Space", "KeyZ", "Enter", "ShiftLeft", "F1"}) {
        SCOPED_TRACE(code);
        TWebPage fresh;
        EXPECT_TRUE(fresh.Press(code));
    }
}

TEST_F(WebFormTest, AShiftLetGoWhileTheOtherIsHeldStaysDown) {
    Key("ShiftLeft");
    Key("ShiftRight");
    Key("ShiftLeft", false);
    EXPECT_TRUE(Form->DXInput1().KeyDown(16));
    Key("ShiftRight", false);
    EXPECT_FALSE(Form->DXInput1().KeyDown(16));
}

TEST_F(WebFormTest, CommandsActOncePerPressNotOnRepeat) {
    Key("Pause");
    Key("Pause", true, true);
    EXPECT_FALSE(TimerOn());
    Key("Pause", true, true);
    Key("Pause", false);
    EXPECT_FALSE(TimerOn());
}

}  // namespace
}  // namespace plumora
