// The game's keys and the menus: a menu opened with the mouse, the menu bar
// given the keyboard with Alt, or the pop-up menu open, and then the keys
// a player plays with (arrows, Space, K/J/H/L, Enter ...): none of them
// walks the menus or chooses a command, a key held across a menu comes up in
// the game, and afterwards the keyboard is the game's. Esc stays the menus'
// own: it only leaves the menu bar while the bar has the keyboard.
#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "event_loop.h"
#include "form_fixture.h"
#include "key_codes.h"

namespace plumora {
namespace {

using test::FormTest;

class MenuKeysTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        Watch();
    }
    // Shows the window and records its commands from now on.
    void Watch() {
        ShowActive();
        Commands.clear();
        // Every command of both menus, by name, in the order it ran.
        for (QAction* item : Form->findChildren<QAction*>())
            if (!item->objectName().isEmpty())
                QObject::connect(item, &QAction::triggered,
                                 [this, item] { Commands.push_back(item->objectName().toStdString()); });
    }

    QWindow* Window() { return Form->windowHandle(); }

    // A mouse click on a menu-bar item, as the desktop delivers it.
    void ClickBar(QMenu* menu) {
        const QPoint at = Form->MainMenu1->actionGeometry(menu->menuAction()).center();
        QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, Form->MainMenu1->mapTo(Form.get(), at));
        test::RunEventsFor(20);
    }
    void RightClickDisplay() {
        QTest::mouseClick(Window(), Qt::RightButton, Qt::NoModifier, QPoint(200, 200));
        test::RunEventsFor(20);
    }

    void Press(Qt::Key key) {
        QTest::keyPress(Window(), key);
        test::RunEventsFor(5);
    }
    void Release(Qt::Key key) {
        QTest::keyRelease(Window(), key);
        test::RunEventsFor(5);
    }
    void Tap(Qt::Key key) {
        Press(key);
        Release(key);
    }
    // The desktop's auto-repeat of a held key, to whoever has the keyboard.
    void Repeat(Qt::Key key, int times) {
        for (int i = 0; i < times; ++i) {
            QWidget* to = QApplication::activePopupWidget();
            if (to == nullptr) to = QApplication::focusWidget();
            if (to == nullptr) to = Form.get();
            QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), /*autorep*/ true);
            QCoreApplication::sendEvent(to, &repeat);
            test::RunEventsFor(5);
        }
    }

    bool MenuOpen() const { return QApplication::activePopupWidget() != nullptr; }
    QString Highlighted() const {
        QAction* item = Form->MainMenu1->activeAction();
        return item ? item->text() : QString();
    }

    // The keyboard is the game's: nothing open or highlighted, and a game
    // key reaches the game's input.
    void ExpectKeyboardIsTheGames() {
        EXPECT_FALSE(MenuOpen());
        EXPECT_EQ(Highlighted(), QString());
        EXPECT_EQ(QApplication::focusWidget(), Form.get());
        Press(Qt::Key_Up);
        EXPECT_TRUE(Form->DXInput1().KeyDown(vk::Up)) << "a game key did not reach the game";
        Release(Qt::Key_Up);
        EXPECT_FALSE(Form->DXInput1().KeyDown(vk::Up));
    }

    std::vector<std::string> Commands;
};

// One thing the player does: open a menu with the mouse, or tap a key.
enum class TAct { ClickFile, ClickHelp, RightClick, Tap };
struct TStep {
    TAct act;
    Qt::Key key = Qt::Key_unknown;
};

TEST_F(MenuKeysTest, NoRunOfGameKeysReachesACommandAndTheKeyboardIsTheGamesAfterwards) {
    struct Case {
        const char* name;
        std::vector<TStep> steps;
    };
    const TStep file{TAct::ClickFile}, help{TAct::ClickHelp}, popup{TAct::RightClick};
    const auto tap = [](Qt::Key key) { return TStep{TAct::Tap, key}; };
    const Case cases[] = {
        {"File clicked, then Up and Enter", {file, tap(Qt::Key_Up), tap(Qt::Key_Return)}},
        {"File clicked, then Left (onto Close), Space and Down",
         {file, tap(Qt::Key_Left), tap(Qt::Key_Space), tap(Qt::Key_Down)}},
        {"Help clicked, then H: the bird's left and the item's access key", {help, tap(Qt::Key_H)}},
        {"the pop-up menu, then Down, Down and Space",
         {popup, tap(Qt::Key_Down), tap(Qt::Key_Down), tap(Qt::Key_Space)}},
        {"Alt gives the bar the keyboard, then Right, Down and Enter",
         {tap(Qt::Key_Alt), tap(Qt::Key_Right), tap(Qt::Key_Down), tap(Qt::Key_Return)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeForm();
        Watch();
        for (const TStep& step : c.steps) {
            switch (step.act) {
                case TAct::ClickFile: ClickBar(Form->MenuFile); break;
                case TAct::ClickHelp: ClickBar(Form->MenuHelp); break;
                case TAct::RightClick: RightClickDisplay(); break;
                case TAct::Tap: Tap(step.key); break;
            }
        }
        EXPECT_TRUE(Commands.empty()) << "the keys chose " << Commands.front();
        EXPECT_TRUE(Form->isVisible());
        ExpectKeyboardIsTheGames();
    }
}

// The issue a player met: an arrow held, File clicked, the arrow's repeats
// and then its release. The repeats do not walk the bar (File stays open
// for the mouse), the release comes up in the game, and the next game key
// closes the menu and plays.
TEST_F(MenuKeysTest, AnArrowHeldAcrossAClickOnFileNeitherWalksTheBarNorStaysDown) {
    Press(Qt::Key_Right);
    ASSERT_TRUE(Form->DXInput1().KeyDown(vk::Right));
    ClickBar(Form->MenuFile);
    ASSERT_TRUE(MenuOpen());
    Repeat(Qt::Key_Right, 6);
    EXPECT_EQ(QApplication::activePopupWidget(), Form->MenuFile) << "the repeats walked the bar";
    EXPECT_EQ(Highlighted(), QStringLiteral("&File"));
    Release(Qt::Key_Right);
    EXPECT_FALSE(Form->DXInput1().KeyDown(vk::Right)) << "the released arrow stayed down in the game";

    Press(Qt::Key_Space);
    EXPECT_FALSE(MenuOpen());
    EXPECT_TRUE(Form->DXInput1().KeyDown(vk::Space));
    Release(Qt::Key_Space);
    EXPECT_TRUE(Commands.empty()) << Commands.front();
    ExpectKeyboardIsTheGames();
}

// Esc from an open menu gives the bar the keyboard, as desktops do; Esc
// then only leaves the bar, and only the next Esc ends the game.
TEST_F(MenuKeysTest, EscWhileTheBarHasTheKeyboardOnlyLeavesTheBar) {
    ClickBar(Form->MenuFile);
    ASSERT_TRUE(MenuOpen());
    Tap(Qt::Key_Escape);
    EXPECT_FALSE(MenuOpen());
    Tap(Qt::Key_Escape);
    EXPECT_TRUE(Form->isVisible()) << "Esc ended the game while the menu bar had the keyboard";
    EXPECT_EQ(Highlighted(), QString());
    Tap(Qt::Key_Escape);
    EXPECT_FALSE(Form->isVisible()) << "Esc with the keyboard in the game closes the window";
}

// After a command chosen with the mouse the keyboard is the game's.
TEST_F(MenuKeysTest, AfterACommandChosenWithTheMouseTheKeyboardIsTheGames) {
    ClickBar(Form->MenuFile);
    auto* file = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_EQ(file, Form->MenuFile);
    QTest::mouseClick(file->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      file->actionGeometry(Form->MenuFilePause).center());
    test::RunEventsFor(20);
    ASSERT_EQ(Commands, std::vector<std::string>{"MenuFilePause"});
    Commands.clear();
    ExpectKeyboardIsTheGames();
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Down, Qt::Key_Space, Qt::Key_Return, Qt::Key_K, Qt::Key_Z}) Tap(key);
    EXPECT_TRUE(Commands.empty()) << Commands.front();
}

// Seeded random play of the kind that once ended the game by itself: menu
// items clicked and commands chosen with the mouse, between runs of game
// keys, some held with repeats. Only the mouse chooses commands.
TEST_F(MenuKeysTest, RandomPlayOfMouseAndGameKeysNeverLetsAKeyChooseACommand) {
    const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Space, Qt::Key_Z,
                            Qt::Key_K,    Qt::Key_J,     Qt::Key_H,  Qt::Key_L,    Qt::Key_X,     Qt::Key_Return};
    QMenu* const bar[] = {Form->MenuFile, Form->View1, Form->MenuHelp};
    std::mt19937 rng(21);
    size_t chosen = 0;
    for (int step = 0; step < 300 && Form->isVisible(); ++step) {
        const unsigned what = rng() % 8;
        if (what == 0) {
            ClickBar(bar[rng() % 3]);
        } else if (what == 1) {
            RightClickDisplay();
        } else if (what == 2) {
            // The mouse chooses Pause or New Game (the others open boxes or
            // end the game), from File or the pop-up menu.
            if (rng() % 2) ClickBar(Form->MenuFile); else RightClickDisplay();
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) continue;
            for (QAction* item : {Form->MenuFilePause, Form->MenuFileNew, Form->PopupPause, Form->PopupNew}) {
                if (!menu->actions().contains(item)) continue;
                QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                  menu->actionGeometry(item).center());
                test::RunEventsFor(10);
                ++chosen;
                break;
            }
        } else {
            const Qt::Key key = keys[rng() % std::size(keys)];
            Press(key);
            Repeat(key, rng() % 3 == 0 ? int(rng() % 5) : 0);
            Release(key);
        }
        ASSERT_LE(Commands.size(), chosen) << "step " << step << ": a key chose " << Commands.back();
    }
    EXPECT_TRUE(Form->isVisible());
    EXPECT_GT(chosen, 5u) << "the mouse chose too few commands for the run to mean much";
}

}  // namespace
}  // namespace plumora
