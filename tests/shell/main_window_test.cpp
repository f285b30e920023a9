// The main window as it starts, the pause captions, who turns the frame
// timer on and off, the ways the program ends, the message box, the pointer
// and ticks held back while a menu is open.
#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "event_loop.h"
#include "form_fixture.h"
#include "engine.h"
#include "dxdraw_view.h"
#include "about.h"
#include "reklama.h"
#include "dialog_forms.h"
#include "information_dialogs.h"

namespace plumora {
namespace {

using test::FormTest;
using test::RunEventsFor;
using test::RunEventsUntil;
using test::TModalDismisser;

const QString PausedCaption = QStringLiteral(" Plumora - Game Paused - Press \"Pause\" to play");

TEST_F(FormTest, StartsAsAFixedWindowWhoseDisplayStartsAtTheFirstShowing) {
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Plumora"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Plumora"));
    EXPECT_FALSE(Form->DXDraw1().Initialized());
    EXPECT_TRUE(Form->DXTimer1().Enabled());
    EXPECT_EQ(Form1, Form.get());

    const Qt::WindowFlags flags = Form->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_EQ(Form->BorderStyle(), bsSingle);
    EXPECT_EQ(Form->minimumSize(), Form->maximumSize());

    ShowActive();
    EXPECT_TRUE(Form->DXDraw1().Initialized());
    EXPECT_EQ(Form->DXDrawView().size(), QSize(632, 434));
    EXPECT_EQ(Form->DXDraw1().Surface()->Width(), 632);
    EXPECT_EQ(Form->DXDraw1().Surface()->Height(), 431);
    EXPECT_TRUE(Errors.empty());

    // A frame reaches the screen, unscaled at the display's top-left corner.
    Form->DXTimer1().Fire();
    EXPECT_EQ(Form->DXDrawView().Frame().size(), QSize(632, 431));
    EXPECT_EQ(Form->DXDrawView().FrameDeviceRect(), QRect(0, 0, 632, 431));
}

TEST_F(FormTest, PauseTwiceRestoresTheRunningCaptionsWithTheirNewWording) {
    ShowActive();
    Press(Qt::Key_Pause);
    EXPECT_FALSE(Form->DXTimer1().Enabled());
    EXPECT_EQ(Form->windowTitle(), PausedCaption);
    EXPECT_EQ(Caption("MenuFilePause"), QStringLiteral("Play"));
    EXPECT_EQ(Caption("PopupPause"), QStringLiteral("Play"));

    Press(Qt::Key_Pause);
    EXPECT_TRUE(Form->DXTimer1().Enabled());
    EXPECT_EQ(Form->windowTitle(), QStringLiteral(" Plumora "));
    EXPECT_EQ(Caption("MenuFilePause"), QStringLiteral("Pause [Pause]"));
    EXPECT_EQ(Caption("PopupPause"), QStringLiteral("Pause [Pause]"));
}

TEST_F(FormTest, TheLastFrameStaysOnTheScreenWhenTheDisplayStops) {
    ShowActive();
    Form->DXTimer1().Fire();
    Form->DXTimer1().Fire();
    const QImage shown = Form->DXDrawView().Frame().copy();
    ASSERT_FALSE(shown.isNull());
    // The back surface, whose pixels the view showed, is freed; the view
    // keeps its own copy (read here: freed pixels would be a fault).
    Form->DXDraw1().StopDisplay();
    EXPECT_TRUE(Form->DXDrawView().Frame() == shown);
    EXPECT_FALSE(Form->DXDrawView().grab().isNull());
    Form->StartDisplay();
    Form->DXTimer1().Fire();
    EXPECT_EQ(Form->DXDrawView().Frame().size(), QSize(632, 431));
}

// The later stages' backgrounds, which the window leaves out until its
// first frame is shown.
constexpr const char* LaterImages[] = {"back2", "back3", "back4"};

// Whether every picture of the catalogue is decoded, and has its surface
// while the display is up.
::testing::AssertionResult EveryImageIsThere(TForm1& form) {
    TDXImageList& images = form.DXImageList1();
    for (int i = 0; i < images.Count(); ++i) {
        const TPictureCollectionItem& item = images.ImageAt(i);
        if (item.Picture.Width() == 0) return ::testing::AssertionFailure() << item.Name << " is not decoded";
        if (form.DXDraw1().Initialized() && !item.PatternStore(0))
            return ::testing::AssertionFailure() << item.Name << " has no surface";
    }
    return ::testing::AssertionSuccess();
}

TEST_F(FormTest, TheLaterStagesBackgroundsAreDecodedOnceTheFirstFrameIsShown) {
    ASSERT_EQ(Form->DXImageList1().Count(), 13);
    ShowActive();
    Form->DXTimer1().Fire();
    for (const char* name : LaterImages)
        EXPECT_EQ(Form->DXImageList1().FindImage(name).Picture.Width(), 0) << name << ": decoded before the first frame";
    // No further tick: the event loop decodes them by itself.
    EXPECT_TRUE(test::RunEventsUntil([&] { return bool(EveryImageIsThere(*Form)); }, 5000));
    EXPECT_TRUE(EveryImageIsThere(*Form));
    EXPECT_TRUE(Errors.empty());
}

TEST_F(FormTest, ATickAtALaterStageFindsItsBackgroundDecodedWithoutTheEventLoop) {
    ShowActive();
    // Ticks with no event between them: the game reaches stage 2 before the
    // event loop has decoded anything.
    Form->DXTimer1().Fire();
    Form->DXTimer1().Fire();
    EXPECT_EQ(Form->DXImageList1().FindImage("back2").Picture.Width(), 0) << "decoded at stage 1";
    GameState.Stage = 2;
    Form->DXTimer1().Fire();
    EXPECT_TRUE(EveryImageIsThere(*Form));
    // And the frame shows stage 2's background, at points of it that no
    // sprite covers at the start.
    const TDib& back2 = Form->DXImageList1().FindImage("back2").Picture;
    for (const QPoint at : {QPoint(300, 60), QPoint(200, 20), QPoint(600, 420)})
        EXPECT_EQ(Form->DXDraw1().Surface()->Pixel32(at.x(), at.y()), PixelOf(back2.ColourAt(at.x(), at.y()))) << at.x() << "," << at.y();
    EXPECT_TRUE(Errors.empty());
}

TEST_F(FormTest, TheTimerFollowsTheRefreshRateOfTheWindowsScreen) {
    ShowActive();
    QScreen* screen = Form->screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Form->DXTimer1().RefreshRate);
    EXPECT_EQ(Form->DXTimer1().RefreshRate(), screen->refreshRate());
    // The screen reports a new rate (a mode change): the next tick knows it.
    emit screen->refreshRateChanged(144.0);
    EXPECT_EQ(Form->DXTimer1().RefreshRate(), 144.0);
    emit screen->refreshRateChanged(screen->refreshRate());
    EXPECT_EQ(Form->DXTimer1().RefreshRate(), screen->refreshRate());
}

TEST_F(FormTest, TheSoundDeviceSleepsWhileTheGameStandsStillAndWakesWithIt) {
    ShowActive();
    ASSERT_TRUE(Form->DXSound1().Initialized()) << "the dummy device opens";
    EXPECT_FALSE(Form->DXSound1().Asleep());
    Press(Qt::Key_Pause);
    EXPECT_TRUE(Form->DXSound1().Asleep()) << "nothing plays: the device closes at the pause";
    Press(Qt::Key_Pause);
    EXPECT_FALSE(Form->DXSound1().Asleep());

    // A sound still playing at the pause: the device closes once it ended.
    Form->DXWaveList1().FindWave("koniec").PlayWave();
    Press(Qt::Key_Pause);
    EXPECT_FALSE(Form->DXSound1().Asleep());
    EXPECT_TRUE(test::RunEventsUntil([&] { return Form->DXSound1().Asleep(); }, 3000));
    Press(Qt::Key_Pause);
    EXPECT_FALSE(Form->DXSound1().Asleep());
}

TEST_F(FormTest, F11WhilePausedRunsTheGameUnderThePausedCaptions) {
    ShowActive();
    Press(Qt::Key_Pause);
    Press(Qt::Key_F11);
    EXPECT_TRUE(Form->DXTimer1().Enabled());
    EXPECT_EQ(Form->windowTitle(), PausedCaption);
    EXPECT_EQ(Caption("MenuFilePause"), QStringLiteral("Play"));

    Press(Qt::Key_Pause);  // stops it again and says so again
    EXPECT_FALSE(Form->DXTimer1().Enabled());
    EXPECT_EQ(Form->windowTitle(), PausedCaption);
    EXPECT_EQ(Caption("PopupPause"), QStringLiteral("Play"));
    EXPECT_TRUE(Errors.empty());
}

TEST_F(FormTest, NewGameWhilePausedRunsTheGameUnderThePausedCaptions) {
    ShowActive();
    Press(Qt::Key_Pause);
    Form->MenuFileNew->trigger();
    EXPECT_TRUE(Form->DXTimer1().Enabled());
    EXPECT_EQ(Form->windowTitle(), PausedCaption);
    EXPECT_EQ(Caption("MenuFilePause"), QStringLiteral("Play"));
}

TEST_F(FormTest, TheTimerIsTurnedOnAndOffByItsOwners) {
    struct Case {
        const char* name;
        bool displayUp;  // before the step
        bool timerOn;    // before the step
        std::function<void(TForm1&)> step;
        bool timerOnAfter;
    };
    const Case cases[] = {
        {"display start", false, false, [](TForm1& f) { f.StartDisplay(); }, true},
        {"display stop", true, true, [](TForm1& f) { f.DXDraw1().StopDisplay(); }, false},
        {"Pause while running", true, true, [](TForm1& f) { f.MenuFilePause->trigger(); }, false},
        {"Pause while stopped", true, false, [](TForm1& f) { f.PopupPause->trigger(); }, true},
        {"New Game while stopped", true, false, [](TForm1& f) { f.PopupNew->trigger(); }, true},
        {"Full Screen while stopped", true, false, [](TForm1& f) { f.MenuViewFull->trigger(); }, true},
        {"Help", true, true, [](TForm1& f) { f.MenuHelpPomoc1->trigger(); }, false},
        {"Help from the pop-up menu", true, true, [](TForm1& f) { f.PopupHelp->trigger(); }, false},
        {"About", true, true, [](TForm1& f) { f.MenuHelpAbout->trigger(); }, false},
        {"Advertisement", true, true, [](TForm1& f) { f.MenuHelpReklama->trigger(); }, false},
    };
    TInformationDialogs dialogs(Form->DialogHost(), Form.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form->DXDraw1().StopDisplay();
        if (c.displayUp) Form->StartDisplay();
        Form->DXTimer1().SetEnabled(c.timerOn);

        TModalDismisser dismisser;  // a dialog closed other than by OK
        c.step(*Form);
        EXPECT_EQ(Form->DXTimer1().Enabled(), c.timerOnAfter);
    }
    EXPECT_TRUE(Errors.empty());
}

TEST_F(FormTest, TheDialogOpenersShowTheirDialogsModally) {
    TInformationDialogs dialogs(Form->DialogHost(), Form.get());
    struct Case {
        const char* name;
        QAction* TForm1::*item;
        QString title;
    };
    const Case cases[] = {
        {"Help", &TForm1::MenuHelpPomoc1, QStringLiteral("Game \"Plumora\" decription")},
        {"About", &TForm1::PopupAbout, QStringLiteral("About")},
        {"Advertisement", &TForm1::MenuHelpReklama, QStringLiteral("Advertisement")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TModalDismisser dismisser;
        (Form.get()->*c.item)->trigger();
        ASSERT_EQ(dismisser.Shown().size(), 1u);
        EXPECT_EQ(dismisser.Shown()[0], c.title);
    }
}

TEST_F(FormTest, EveryCloseEndsTheProgram) {
    struct Case {
        const char* name;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"File > Close", [this] { Form->MenuFileClose->trigger(); }},
        {"Close on the menu bar", [this] { Form->Close1->trigger(); }},
        {"Close in the pop-up menu", [this] { Form->PopupClose->trigger(); }},
        {"Esc", [this] { Press(Qt::Key_Escape); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowActive();
        // From a timer once the loop waits, as a desktop's key comes: under
        // Qt's own dispatcher a window closed inside a zero timer (a posted
        // call) ends the loop only at its next wake.
        QTimer::singleShot(1, [&] { c.close(); });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        watchdog.start(5000);
        EXPECT_EQ(QCoreApplication::exec(), 0);  // the application's message loop ends
    }
}

TEST_F(FormTest, TheMessageBoxIsCaptionedWithTheTitleAndHasOneOkButtonAndNoIcon) {
    Form->SetMessageHandler(nullptr);  // the real box
    test::TShownBox box;
    test::ReadNextBoxAndPressOk(box);
    Form->ShowMessage(" Be Careful !");
    ASSERT_TRUE(box.Seen);
    EXPECT_LE(box.OffCentre.manhattanLength(), 2) << "centred on the screen";
    EXPECT_EQ(box.Title, QStringLiteral("Plumora"));
    EXPECT_EQ(box.Text, QStringLiteral(" Be Careful !"));
    EXPECT_EQ(box.Icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.Buttons, 1);
}

TEST_F(FormTest, TheMessageBoxIsWideEnoughForItsCaptionAndItsButtonLooksLikeTheDialogs) {
    Form->SetMessageHandler(nullptr);  // the real box
    TInformationDialogs dialogs(Form->DialogHost(), Form.get());
    const QPushButton* dialogOk = OKBottomDlg->findChild<QPushButton*>(QStringLiteral("OKBtn"));
    ASSERT_NE(dialogOk, nullptr);
    for (const char* text : {" Be Careful !", "1 st time You Won !!!, Let`s play again !"}) {
        SCOPED_TRACE(text);
        test::TShownBox box;
        test::ReadNextBoxAndPressOk(box);
        Form->ShowMessage(text);
        ASSERT_TRUE(box.Seen);
        // The caption in a bold title face, and beside it the title bar's
        // icon and three buttons of about 24 pixels each.
        QFont title = box.TitleFont;
        title.setBold(true);
        EXPECT_GE(box.Width, QFontMetrics(title).horizontalAdvance(box.Title) + 4 * 24);
        EXPECT_EQ(box.ButtonSize, dialogOk->size());
        EXPECT_EQ(box.ButtonFont, dialogOk->font());
    }
}

TEST_F(FormTest, TheGameMovesThePointerByTheWindowsOuterBounds) {
    ShowActive();
    CursorMoves.clear();
    Press(Qt::Key_F2);
    ASSERT_EQ(CursorMoves.size(), 1u);
    const TRect bounds = Form->WindowBounds();
    EXPECT_EQ(bounds, Bounds(Form->frameGeometry().x(), Form->frameGeometry().y(),
                             Form->frameGeometry().width(), Form->frameGeometry().height()));
    EXPECT_EQ(CursorMoves[0], QPoint(bounds.Right - 40, bounds.Bottom - 30));
}

// The rules read the window's bounds on every tick (the counter stands by
// the right edge); the window keeps them from the events that change them.
// Through moves, full screen and back, a resize of the sizeable window and
// moves while hidden, every tick sees the bounds as they are then.
TEST_F(FormTest, EveryTickSeesTheWindowsBoundsAsTheyAreThen) {
    struct Step {
        const char* name;
        std::function<void(TForm1&)> act;
        bool changesBounds;
    };
    const Step steps[] = {
        {"shown", [](TForm1&) {}, false},
        {"moved", [](TForm1& f) { f.move(f.pos() + QPoint(40, 30)); }, true},
        {"full screen", [](TForm1& f) { f.ToggleFullScreen(); }, true},
        {"back in a window", [](TForm1& f) { f.ToggleFullScreen(); }, true},
        {"resized", [](TForm1& f) { f.resize(f.size() + QSize(5, 3)); }, true},
        {"moved and resized",
         [](TForm1& f) { f.setGeometry(QRect(f.geometry().topLeft() - QPoint(20, 10), f.size() - QSize(5, 3))); },
         true},
        {"hidden", [](TForm1& f) { f.hide(); }, false},
        {"moved while hidden", [](TForm1& f) { f.move(f.pos() + QPoint(7, 9)); }, true},
        {"shown again", [](TForm1& f) { f.show(); }, false},
        {"full screen again", [](TForm1& f) { f.ToggleFullScreen(); }, true},
        {"back again", [](TForm1& f) { f.ToggleFullScreen(); }, true},
    };
    ShowActive();
    const char* step = "";
    int ticks = 0;
    std::vector<std::string> wrong;
    auto frame = Form->DXTimer1().OnTimer;
    Form->DXTimer1().OnTimer = [&](int lag) {
        ++ticks;
        const TRect seen = Form->WindowBounds(), now = test::WindowBoundsNow(*Form);
        if (seen != now && wrong.size() < 8)
            wrong.push_back(std::string(step) + ": " + test::Text(seen) + " instead of " + test::Text(now));
        frame(lag);
    };
    TRect before = test::WindowBoundsNow(*Form);
    for (const Step& s : steps) {
        step = s.name;
        s.act(*Form);
        for (int i = 0; i < 20; ++i) {
            Form->DXTimer1().Fire();
            RunEventsFor(1);
            Form->DXTimer1().Fire();
        }
        if (s.changesBounds) {
            EXPECT_NE(test::WindowBoundsNow(*Form), before) << s.name << " changes the bounds";
        }
        before = test::WindowBoundsNow(*Form);
    }
    EXPECT_EQ(ticks, 40 * int(std::size(steps)));
    std::string seen;
    for (const std::string& w : wrong) seen += "\n  " + w;
    EXPECT_TRUE(wrong.empty()) << "ticks that saw other bounds:" << seen;
    EXPECT_TRUE(Errors.empty());
}

TEST_F(FormTest, NoTicksComeWhileAMenuIsOpenAndTheyResumeWhenItCloses) {
    struct Case {
        const char* name;
        QMenu* TForm1::*menu;
    };
    const Case cases[] = {
        {"pop-up menu", &TForm1::PopupMenu1},
        {"File menu", &TForm1::MenuFile},
        {"View menu", &TForm1::View1},
    };
    ShowActive();
    Form->DXTimer1().ManualClock = false;
    int ticks = 0;
    auto frame = Form->DXTimer1().OnTimer;
    Form->DXTimer1().OnTimer = [&](int lag) {
        ++ticks;
        frame(lag);
    };
    Form->DXTimer1().SetEnabled(false);
    Form->DXTimer1().SetEnabled(true);  // the real clock takes over
    Form->SetMessageHandler([](const std::string&) {});
    ASSERT_TRUE(RunEventsUntil([&] { return ticks > 0; }, 2000)) << "the real clock ticks";

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMenu* menu = Form.get()->*c.menu;
        menu->popup(Form->mapToGlobal(QPoint(100, 100)));
        ASSERT_TRUE(RunEventsUntil([&] { return QApplication::activePopupWidget() == menu; }, 2000));
        ticks = 0;
        RunEventsFor(150);
        EXPECT_EQ(ticks, 0);
        EXPECT_TRUE(Form->DXTimer1().Enabled());

        menu->close();
        EXPECT_TRUE(RunEventsUntil([&] { return ticks > 0; }, 100)) << "resumes at once";
    }
}

// Counts the frames that the real clock runs, from now on.
class TTickCounter {
public:
    explicit TTickCounter(TForm1& form) : Form_(form), Frame_(form.DXTimer1().OnTimer) {
        form.DXTimer1().ManualClock = false;
        form.DXTimer1().OnTimer = [this](int lag) {
            ++Ticks;
            Frame_(lag);
        };
        form.DXTimer1().SetEnabled(false);
        form.DXTimer1().SetEnabled(true);  // the real clock takes over
    }
    ~TTickCounter() { Form_.DXTimer1().OnTimer = Frame_; }
    int Ticks = 0;

private:
    TForm1& Form_;
    std::function<void(int)> Frame_;
};

// A dialog that closes and leaves none of the program's windows active (the
// window manager gave the focus to another program) while the application
// state still says active: no frame may run then.
TEST_F(FormTest, NoTicksComeWhileNoneOfTheProgramsWindowsIsActive) {
    ShowActive();
    Form->SetMessageHandler([](const std::string&) {});
    TTickCounter counter(*Form);
    ASSERT_TRUE(RunEventsUntil([&] { return counter.Ticks > 0; }, 2000)) << "the real clock ticks";

    QDialog closing;
    closing.show();
    closing.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&closing));
    closing.hide();
    ASSERT_TRUE(RunEventsUntil([] { return QApplication::activeWindow() == nullptr; }, 2000));
    ASSERT_EQ(QGuiApplication::applicationState(), Qt::ApplicationActive) << "the case this test is about";
    counter.Ticks = 0;
    RunEventsFor(150);
    EXPECT_EQ(counter.Ticks, 0);
    EXPECT_TRUE(Form->DXTimer1().Enabled()) << "held back, not paused";

    Form->activateWindow();
    EXPECT_TRUE(RunEventsUntil([&] { return counter.Ticks > 0; }, 1000)) << "resumes once the window is active";
}

// Help > About, its OK, then the Advertisement's OK: the Advertisement is
// owned by the About box while it is open on it, and afterwards the main
// window is the active window again.
TEST_F(FormTest, AfterTheAboutChainTheMainWindowIsActiveAgain) {
    TInformationDialogs dialogs(Form->DialogHost(), Form.get());
    ShowActive();
    const QWindow* advertOwner = nullptr;
    bool aboutAnswered = false, advertAnswered = false;
    QTimer answer;
    answer.setInterval(5);
    // Each OK is clicked from its own event: the About box's OK runs the
    // Advertisement's loop, and a timer is not called again inside itself.
    const auto clickLater = [](QPushButton* button) { QTimer::singleShot(0, button, &QPushButton::click); };
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == OKBottomDlg && OKBottomDlg->isVisible() && !advertAnswered) {
            advertAnswered = true;
            advertOwner = OKBottomDlg->windowHandle()->transientParent();
            clickLater(OKBottomDlg->findChild<QPushButton*>(QStringLiteral("OKBtn")));
        } else if (modal == AboutBox && AboutBox->isVisible() && !aboutAnswered) {
            aboutAnswered = true;
            clickLater(AboutBox->findChild<QPushButton*>(QStringLiteral("OKButton")));
        }
    });
    answer.start();
    Form->MenuHelpAbout->trigger();
    answer.stop();

    EXPECT_EQ(advertOwner, AboutBox->windowHandle());
    EXPECT_FALSE(AboutBox->isVisible());
    EXPECT_TRUE(Form->DXTimer1().Enabled());
    EXPECT_TRUE(RunEventsUntil([&] { return QApplication::activeWindow() == Form.get(); }, 2000));
    // Opened alone, the Advertisement belongs to the main window again.
    OKBottomDlg->winId();
    EXPECT_EQ(OKBottomDlg->windowHandle()->transientParent(), Form->windowHandle());
}

}  // namespace
}  // namespace plumora
