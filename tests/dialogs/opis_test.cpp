/*
 * Drives the description dialog with simulated mouse clicks and checks its result, its exact texts
 * and the page it keeps between openings. Tests that open the dialog hand ExecWith a lambda that
 * runs inside the modal loop and ends by clicking OK; if the dialog stays open, the watchdog ends
 * it and the outcome reports hung. The page test never opens the dialog and reads the widgets as
 * they were built. The recorded timer calls are compared as whole lists, so a surplus call fails
 * as much as a missing one.
 */
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest/QTest>

#include "memo.h"
#include "dialogs_fixture.h"
#include "modal_runner.h"

namespace plumora::test {
namespace {

using namespace Qt::StringLiterals;
using PagesDlgTest = DialogsTest;

TEST_F(PagesDlgTest, OkResumesTheGameAndCloses) {
    const TModalOutcome outcome =
        ExecWith(pages, [this] { QTest::mouseClick(pages.OKBtn, Qt::LeftButton); });

    // A hung run was ended with done(-1), so this line tells a dialog that never closed apart from
    // one that closed with the wrong result.
    EXPECT_FALSE(outcome.hung);
    EXPECT_EQ(outcome.result, QDialog::Accepted);
    EXPECT_FALSE(pages.isVisible());
    EXPECT_EQ(captured.timerCalls, std::vector<bool>{true});
    EXPECT_TRUE(captured.timerEnabled);
}

TEST_F(PagesDlgTest, PagesCarryTheirCaptionsAndExactTexts) {
    // Typed out here on purpose rather than taken from the program: the
    // trailing spaces, double spaces, U+201C quotes and U+2013 dashes matter.
    const QString description =
        u"Game \"Plumora\" ver. 1.2.1  Freeware, for Windows 9x, Me, Xp, 2000\n"
        u"\n"
        u"Imagine you are a Plumora and you feed on worm.  \n"
        u"To survive you must catch 18 worms. It is not easy because not all \n"
        u"worms are eatable, some of them bite. \n"
        u"You must also beware of tigers.  Although you are only a bird you \n"
        u"have your secret weapon (flying guano). \n"
        u"But there is one strange thing, which is dangerous to you and it is \n"
        u"resistant to your weapon.\n"
        u"Good luck!"_s;
    const QString control =
        u"To move your bird, use joystick or keyboard arrows.\n"
        u"To attack, press the first button on your joystick \n"
        u"or spacebar in your keyboard.\n"
        u"To stop the game press \u201Cpause\" \n"
        u"In menu you can choose ease level.\n"
        u"To switch between full screen and small window \u2013 press \"F11\"\n"
        u"Help \u2013 press \"F1\"\n"
        u"New game \u2013 press \"F2\"\n"
        u"To close the game press \u201CESC\" button\n"
        u"\n"
        u"To display graphics properly, DirectX (7) is required in your system."_s;

    EXPECT_EQ(pages.windowTitle(), u"Game \"Plumora\" decription"_s);
    // Stops the test when a page is missing, because widget(2) would then be null and the checks
    // by index would say nothing useful.
    ASSERT_EQ(pages.PageControl1->count(), 3);
    EXPECT_EQ(pages.PageControl1->tabText(0), u"Description"_s);
    EXPECT_EQ(pages.PageControl1->tabText(1), u"Control"_s);
    EXPECT_EQ(pages.PageControl1->tabText(2), u"My Software"_s);
    EXPECT_EQ(pages.PageControl1->widget(0), pages.TabSheet1);
    EXPECT_EQ(pages.PageControl1->widget(1), pages.TabSheet2);
    EXPECT_EQ(pages.PageControl1->widget(2), pages.TabSheet3);
    EXPECT_EQ(pages.Memo1->toPlainText(), description);
    EXPECT_EQ(pages.Memo2->toPlainText(), control);
    // Only the line count is held here. split() keeps empty parts, so blank lines count too: 19
    // line breaks give 20 entries.
    EXPECT_EQ(pages.Memo3->toPlainText().split(u'\n').size(), 20);

    for (TMemo* memo : {pages.Memo1, pages.Memo2, pages.Memo3}) {
        SCOPED_TRACE(memo->objectName().toStdString());
        EXPECT_TRUE(memo->isReadOnly());
    }
    EXPECT_EQ(pages.Memo1->font().pixelSize(), 13);
    EXPECT_EQ(pages.Memo2->font().pixelSize(), 13);
    EXPECT_EQ(pages.Memo3->font().pixelSize(), 11);
    EXPECT_EQ(pages.Memo3->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(pages.PageControl1->currentWidget(), pages.TabSheet1);
}

TEST_F(PagesDlgTest, ReopensOnThePageShownLast) {
    const TModalOutcome first = ExecWith(pages, [this] {
        QTabBar* tabs = pages.PageControl1->tabBar();
        // tabRect() answers in the tab bar's own coordinates, so the click goes to the bar and not
        // to the tab widget around it.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
        EXPECT_EQ(pages.PageControl1->currentWidget(), pages.TabSheet3);
        QTest::mouseClick(pages.OKBtn, Qt::LeftButton);
    });
    ASSERT_FALSE(first.hung);

    // Filled from inside the loop, because once OK has closed the dialog isVisible() is false for
    // its children too.
    bool memo3Shown = false;
    const TModalOutcome second = ExecWith(pages, [&] {
        EXPECT_EQ(pages.PageControl1->currentWidget(), pages.TabSheet3);
        memo3Shown = pages.Memo3->isVisible();
        QTest::mouseClick(pages.OKBtn, Qt::LeftButton);
    });
    EXPECT_FALSE(second.hung);
    EXPECT_TRUE(memo3Shown);
    // The list covers both openings: one true for each closing.
    EXPECT_EQ(captured.timerCalls, (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace plumora::test
