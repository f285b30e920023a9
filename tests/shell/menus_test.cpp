// The main menu and the pop-up menu item by item: names, captions with
// their exact spaces and access keys, separators (also on the menu bar),
// the View items' check group, and no shortcut keys on any item.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QImage>
#include <QMenuBar>
#include <QTest>

#include <vector>

#include "event_loop.h"
#include "form_fixture.h"
#include "dxdraw_view.h"

namespace plumora {
namespace {

using test::FormTest;

// One expected entry, in menu order. The caption is compared as a whole string, so the ampersand
// and each of the spaces before a key hint count.
struct Item {
    const char* name;
    const char* caption;  // "-" for a separator
};

// Compares a menu, entry by entry, with the expected list. The size check comes first and returns
// from this function on a mismatch, so the loop can't index past the end of the shorter list; the
// calling test still goes on.
void ExpectItems(const QList<QAction*>& actual, const std::vector<Item>& expected) {
    ASSERT_EQ(size_t(actual.size()), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Item& want = expected[i];
        SCOPED_TRACE(want.name);
        QAction* item = actual[int(i)];
        // A submenu appears by its menu's name.
        const QString name = item->menu() ? item->menu()->objectName() : item->objectName();
        EXPECT_EQ(name, QLatin1String(want.name));
        // "-" is only a marker here: for a separator the name and kind are checked, not its text.
        if (QLatin1String(want.caption) == QLatin1String("-")) {
            EXPECT_TRUE(item->isSeparator());
        } else {
            EXPECT_FALSE(item->isSeparator());
            EXPECT_EQ(item->text(), QString::fromUtf8(want.caption));
        }
        // Key hints such as [F2] are plain caption text; the action itself must carry no key,
        // neither as its main shortcut nor as an alternative.
        EXPECT_TRUE(item->shortcut().isEmpty());
        EXPECT_TRUE(item->shortcuts().isEmpty());
    }
}

TEST_F(FormTest, TheMainMenuReadsAsDefined) {
    EXPECT_EQ(Form->menuBar(), Form->MainMenu1);
    ExpectItems(Form->MainMenu1->actions(), {
                                                {"MenuFile", "&File"},
                                                {"N4", "-"},
                                                {"View1", "View"},
                                                {"N1", "-"},
                                                {"MenuHelp", "&Help"},
                                                {"N3", "-"},
                                                {"Close1", "Close"},
                                            });
    // ExpectItems takes the name from a submenu if there is one, so it can't tell a plain Close1
    // from a submenu of that name; this line does.
    EXPECT_EQ(Form->Close1->menu(), nullptr);  // acts at once

    ExpectItems(Form->MenuFile->actions(), {
                                               {"MenuFileNew", "&New Game [F2]"},
                                               {"N2", "-"},
                                               {"MenuFilePause", "&Pause  [Pause]"},
                                               {"MenuFileLinia", "-"},
                                               {"MenuFileClose", "&Close  [ESC]"},
                                           });
    ExpectItems(Form->View1->actions(), {
                                            {"MenuViewFull", "Full Screen  [F11]"},
                                            {"MenuViewWindow", "Small Window [F11]"},
                                        });
    ExpectItems(Form->MenuHelp->actions(), {
                                               {"MenuHelpPomoc1", "&Help   [F1]"},
                                               {"MenuHelpAbout", "&About"},
                                               {"MenuHelpReklama", "A&dvertisement"},
                                           });
}

// Ten entries exactly: an added advertisement item would already fail the size check. These
// captions have no access keys, and some differ from the main menu in spacing or case, as "[Esc]"
// does from "[ESC]".
TEST_F(FormTest, ThePopupMenuReadsAsDefinedWithoutAdvertisement) {
    ExpectItems(Form->PopupMenu1->actions(), {
                                                 {"PopupNew", "New Game [F2]"},
                                                 {"N5", "-"},
                                                 {"PopupPause", "Pause [Pause]"},
                                                 {"N6", "-"},
                                                 {"PopupFull", "Full Screen [F11]"},
                                                 {"N7", "-"},
                                                 {"PopupHelp", "Help  [F1]"},
                                                 {"PopupAbout", "About"},
                                                 {"N8", "-"},
                                                 {"PopupClose", "Close  [Esc]"},
                                             });
}

TEST_F(FormTest, TheViewItemsAreOneGroupOfCheckMarksStartingAtTheWindow) {
    // Stops here on null, since the next line goes through the pointer.
    ASSERT_NE(Form->ViewGroup, nullptr);
    EXPECT_TRUE(Form->ViewGroup->isExclusive());
    EXPECT_EQ(Form->MenuViewFull->actionGroup(), Form->ViewGroup);
    EXPECT_EQ(Form->MenuViewWindow->actionGroup(), Form->ViewGroup);
    EXPECT_TRUE(Form->MenuViewFull->isCheckable());
    EXPECT_FALSE(Form->MenuViewFull->isChecked());
    EXPECT_TRUE(Form->MenuViewWindow->isChecked());
}

// What a menu looks like open, as the player sees it.
QImage OpenMenuPicture(QMenu& menu) {
    // popup returns at once, unlike exec, so the test can go on to take the picture while the menu
    // is open.
    menu.popup(QPoint(0, 0));
    // EXPECT, because gtest's ASSERT macros can't be used in a function that returns a value.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&menu));
    const QImage picture = menu.grab().toImage();
    menu.close();
    return picture;
}

// Qt marks a checkable item of an exclusive group as a radio choice and leaves it to the style to
// draw it. The copies belong to no group, so equal pictures mean that the grouped items look like
// ordinary check marks.
TEST_F(FormTest, TheViewItemsShowCheckMarksNotRadioDots) {
    // The same two items as plain check marks outside any group.
    QMenu plain;
    // With another font the pictures would differ for reasons unrelated to the marks.
    plain.setFont(Form->View1->font());
    for (const QAction* item : {Form->MenuViewFull, Form->MenuViewWindow}) {
        QAction* copy = plain.addAction(item->text());
        copy->setCheckable(true);
        copy->setChecked(item->isChecked());
    }
    const QImage view = OpenMenuPicture(*Form->View1);
    // Two null images compare equal, so without this a failed grab of both menus would pass.
    ASSERT_FALSE(view.isNull());
    EXPECT_EQ(view, OpenMenuPicture(plain));
}

TEST_F(FormTest, ARightClickOnTheDisplayOpensThePopupMenu) {
    ShowActive();
    // Delivered as the desktop delivers it, to the window under the pointer.
    const QPoint onDisplay = Form->DXDrawView().mapTo(Form.get(), QPoint(50, 60));
    // The click goes to the form's native window, hence the point mapped from the display to the
    // form's coordinates and the form shown first.
    QTest::mouseClick(Form->windowHandle(), Qt::RightButton, Qt::NoModifier, onDisplay);
    // Waits up to 2000 ms for some popup; the next line checks which one it is.
    ASSERT_TRUE(test::RunEventsUntil([&] { return QApplication::activePopupWidget() != nullptr; }, 2000));
    EXPECT_EQ(QApplication::activePopupWidget(), Form->PopupMenu1);
    Form->PopupMenu1->close();
}

}  // namespace
}  // namespace plumora
