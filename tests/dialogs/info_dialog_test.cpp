/*
 * Puts the three dialogs through the same checks of frame, layout, keyboard and closing, mostly
 * from tables of cases. Each check opens a dialog with ExecWith, whose lambda acts while the
 * dialog is open and sees to it that it ends, often by done(); what has to be seen while it is
 * open goes into locals and is compared afterwards. The dialogs and the recording host last for a
 * whole test, so a loop that expects exact calls for one case clears the record first.
 */
#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest/QTest>

#include "dialogs_fixture.h"
#include "modal_runner.h"

namespace plumora::test {
namespace {

using namespace Qt::StringLiterals;
using InfoDialogTest = DialogsTest;
using TKind = TDialogKind;

struct TFrameCase {
    const char* name;
    TKind kind;
    QString title;
    QSize clientSize;
};

// The size is fixed by making minimum and maximum equal to the client size. The window flags, the
// single default button and the place on the screen are checked for each dialog in turn.
TEST_F(InfoDialogTest, FixedCentredFramesWithoutCloseBoxAndOneDefaultOk) {
    const TFrameCase cases[] = {
        {"PagesDlg", TKind::Pages, u"Game \"Plumora\" decription"_s, {427, 300}},
        {"AboutBox", TKind::About, u"About"_s, {298, 277}},
        {"OKBottomDlg", TKind::Advert, u"Advertisement"_s, {327, 356}},
    };
    for (const TFrameCase& frame : cases) {
        SCOPED_TRACE(frame.name);
        TInfoDialog& dialog = Dialog(frame.kind);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.windowTitle(), frame.title);
        EXPECT_EQ(dialog.size(), frame.clientSize);
        EXPECT_EQ(dialog.minimumSize(), frame.clientSize);
        EXPECT_EQ(dialog.maximumSize(), frame.clientSize);

        const Qt::WindowFlags flags = dialog.windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        // With CustomizeWindowHint Qt adds no title bar buttons by itself, so the ones tested
        // below are absent unless they are asked for by name.
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

        // Counts the default buttons instead of stopping at the first, so that a second one is
        // noticed too.
        int defaults = 0;
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (!button->isDefault()) continue;
            ++defaults;
            EXPECT_EQ(button->text(), u"OK"_s);
        }
        EXPECT_EQ(defaults, 1);

        QPoint offCentre;
        // The position is read while the dialog is open, since it need not be final before the
        // dialog is shown. It is the client area, without the window frame, that is compared with
        // the whole screen.
        ExecWith(dialog, [&] {
            const QRect screen = dialog.screen()->geometry();
            offCentre = dialog.geometry().center() - screen.center();
            dialog.done(QDialog::Rejected);
        });
        // The Manhattan length adds both axes: an offset of (1, 0) from integer rounding passes,
        // (1, 1) does not.
        EXPECT_LE(offCentre.manhattanLength(), 1) << offCentre.x() << "," << offCentre.y();
    }
}

// A memo on a page control is laid out only while its page is shown.
void ShowPageOf(QWidget* widget) {
    // Climbs from the widget to the top window and switches every page control on the way, so a
    // memo inside nested page controls would be shown as well.
    for (QWidget* child = widget; child->parentWidget() != nullptr; child = child->parentWidget()) {
        // QTabWidget keeps its pages in an inner stacked widget, so the page control is the page's
        // grandparent. Near the top the grandparent is null, and the cast then gives null.
        auto* pages = qobject_cast<QTabWidget*>(child->parentWidget()->parentWidget());
        if (pages != nullptr && pages->indexOf(child) >= 0) pages->setCurrentWidget(child);
    }
}

// Texts must not be cut off and no element may stick out of its container;
// memos without a scroll bar must show their whole text.
TEST_F(InfoDialogTest, EveryTextFitsItsPlace) {
    for (TKind kind : {TKind::Pages, TKind::About, TKind::Advert}) {
        TInfoDialog& dialog = Dialog(kind);
        ExecWith(dialog, [&] {
            for (QWidget* widget : dialog.findChildren<QWidget*>()) {
                SCOPED_TRACE(dialog.objectName().toStdString() + "." +
                             widget->objectName().toStdString());
                auto* label = qobject_cast<QLabel*>(widget);
                auto* button = qobject_cast<QAbstractButton*>(widget);
                auto* memo = qobject_cast<QPlainTextEdit*>(widget);
                // Widgets on pages not in front count as hidden and are skipped; memos go on,
                // because their page is brought to the front below.
                if (!widget->isVisibleTo(&dialog) && memo == nullptr) continue;
                if (label != nullptr || button != nullptr) {
                    // geometry() is in the parent's coordinates, as rect() of the parent is, so
                    // the two compare directly.
                    EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry()));
                }
                if (label != nullptr && label->pixmap().isNull()) {
                    // With flags 0 the text is measured with its own line breaks but without word
                    // wrap, so the label needs room for its longest line and for all its lines.
                    const QSize needed = label->fontMetrics().size(0, label->text());
                    EXPECT_LE(needed.width(), label->width());
                    EXPECT_LE(needed.height(), label->height());
                }
                if (memo != nullptr && memo->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
                    // The page must be in front and the pending events handled before the scroll
                    // range is read; otherwise it could come from a layout that was never done.
                    ShowPageOf(memo);
                    ProcessEvents();
                    // A maximum of 0 means there is nothing to scroll to, so the whole text is in
                    // view.
                    EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0)
                        << "text runs past the memo: viewport " << memo->viewport()->height()
                        << ", lines " << memo->document()->lineCount() << ", font "
                        << QFontInfo(memo->font()).family().toStdString() << " "
                        << memo->fontMetrics().lineSpacing();
                }
            }
            dialog.done(QDialog::Rejected);
        });
    }
}

// Where a key is pressed: an element of one dialog, named as in the
// dialog; "" is the dialog itself.
struct TKeyCase {
    const char* name;
    TKind kind;
    const char* target;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // True: the key closes the dialog and the host gets one call to start the timer. False: the
    // dialog stays and no call comes. The Esc test does not read it.
    bool actsAsOk;
};

// Gives null for a name the dialog does not have; the callers assert on that, so a renamed element
// fails the case instead of crashing it.
QWidget* KeyTarget(QDialog& dialog, const char* target) {
    if (*target == '\0') return &dialog;
    QWidget* widget = dialog.findChild<QWidget*>(QString::fromLatin1(target));
    if (widget == nullptr) return nullptr;
    // A page control takes the keyboard through its tab strip.
    if (auto* pages = qobject_cast<QTabWidget*>(widget)) return pages->tabBar();
    return widget;
}

// Enter and keypad Enter count as OK anywhere but in a memo, where the key belongs to the text.
// Each case checks three things: whether the dialog stayed open, which timer calls came and what
// became of the memo's text.
TEST_F(InfoDialogTest, EnterActsAsOkOutsideMemosOnly) {
    const TKeyCase cases[] = {
        {"pages: Enter on the tab strip", TKind::Pages, "PageControl1", Qt::Key_Return, {}, true},
        {"pages: keypad Enter on the tab strip", TKind::Pages, "PageControl1", Qt::Key_Enter,
         Qt::KeypadModifier, true},
        {"pages: Enter on the button strip", TKind::Pages, "Panel2", Qt::Key_Return, {}, true},
        {"pages: Enter in Memo1", TKind::Pages, "Memo1", Qt::Key_Return, {}, false},
        {"pages: keypad Enter in Memo2", TKind::Pages, "Memo2", Qt::Key_Enter, Qt::KeypadModifier,
         false},
        {"pages: Enter in Memo3", TKind::Pages, "Memo3", Qt::Key_Return, {}, false},
        {"advert: Enter on the dialog", TKind::Advert, "", Qt::Key_Return, {}, true},
        {"advert: Enter on the picture panel", TKind::Advert, "Panel1", Qt::Key_Return, {}, true},
        {"advert: Enter on OK", TKind::Advert, "OKBtn", Qt::Key_Return, {}, true},
        {"advert: Enter in the memo", TKind::Advert, "Memo1", Qt::Key_Return, {}, false},
        {"advert: keypad Enter in the memo", TKind::Advert, "Memo1", Qt::Key_Enter,
         Qt::KeypadModifier, false},
    };
    for (const TKeyCase& keyCase : cases) {
        SCOPED_TRACE(keyCase.name);
        captured.timerCalls.clear();
        TInfoDialog& dialog = Dialog(keyCase.kind);
        QWidget* target = KeyTarget(dialog, keyCase.target);
        ASSERT_NE(target, nullptr);
        auto* memo = qobject_cast<QPlainTextEdit*>(target);
        const QString memoBefore = memo != nullptr ? memo->toPlainText() : QString();

        bool stayedOpen = false;
        QString memoAfter;
        const TModalOutcome outcome = ExecWith(dialog, [&] {
            target->setFocus();
            // With the cursor at the end a line break is appended, which is what the expected text
            // below assumes.
            if (memo != nullptr) memo->moveCursor(QTextCursor::End);
            QTest::keyClick(target, keyCase.key, keyCase.modifiers);
            ProcessEvents();
            // Read before done(), which would hide the dialog and make each case look as if the
            // key had closed it.
            stayedOpen = dialog.isVisible();
            if (memo != nullptr) memoAfter = memo->toPlainText();
            if (stayedOpen) dialog.done(QDialog::Rejected);
        });

        EXPECT_FALSE(outcome.hung);
        EXPECT_EQ(stayedOpen, !keyCase.actsAsOk);
        EXPECT_EQ(captured.timerCalls, keyCase.actsAsOk ? std::vector<bool>{true} : std::vector<bool>{});
        if (memo != nullptr) {
            // Read-only memos swallow the key; the editable one takes a line break.
            const QString expected = memo->isReadOnly() ? memoBefore : memoBefore + u'\n';
            EXPECT_EQ(memoAfter, expected);
            // Takes back the line break, so later cases open the dialog with its first text.
            memo->setPlainText(memoBefore);
        }
    }
}

// Where the focus lands when a dialog opens, Enter dismisses it.
TEST_F(InfoDialogTest, EnterRightAfterOpeningActsAsOk) {
    // The About box is left out because its OK leads on to the advertisement instead of resuming
    // the game by itself.
    for (TKind kind : {TKind::Pages, TKind::Advert}) {
        TInfoDialog& dialog = Dialog(kind);
        SCOPED_TRACE(dialog.objectName().toStdString());
        captured.timerCalls.clear();
        // Starts as true because the assertion in the lambda leaves only the lambda: without a
        // focused widget the value stays true and the check below fails.
        bool stayedOpen = true;
        const TModalOutcome outcome = ExecWith(dialog, [&] {
            QWidget* focused = dialog.focusWidget();
            ASSERT_NE(focused, nullptr);
            QTest::keyClick(focused, Qt::Key_Return);
            ProcessEvents();
            stayedOpen = dialog.isVisible();
            if (stayedOpen) dialog.done(QDialog::Rejected);
        });
        EXPECT_FALSE(outcome.hung);
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(captured.timerCalls, std::vector<bool>{true});
    }
}

// A plain QDialog rejects itself on Esc, so the dialogs must hold the key back wherever the focus
// is, buttons and memos included.
TEST_F(InfoDialogTest, EscDoesNothing) {
    const TKeyCase cases[] = {
        {"pages: tab strip", TKind::Pages, "PageControl1", Qt::Key_Escape, {}, false},
        {"pages: Memo1", TKind::Pages, "Memo1", Qt::Key_Escape, {}, false},
        {"pages: OK", TKind::Pages, "OKBtn", Qt::Key_Escape, {}, false},
        {"about: OK", TKind::About, "OKButton", Qt::Key_Escape, {}, false},
        {"about: the dialog", TKind::About, "", Qt::Key_Escape, {}, false},
        {"advert: memo", TKind::Advert, "Memo1", Qt::Key_Escape, {}, false},
        {"advert: WWW", TKind::Advert, "Button1", Qt::Key_Escape, {}, false},
        {"advert: OK", TKind::Advert, "OKBtn", Qt::Key_Escape, {}, false},
    };
    for (const TKeyCase& keyCase : cases) {
        SCOPED_TRACE(keyCase.name);
        TInfoDialog& dialog = Dialog(keyCase.kind);
        QWidget* target = KeyTarget(dialog, keyCase.target);
        ASSERT_NE(target, nullptr);

        bool stayedOpen = false;
        const TModalOutcome outcome = ExecWith(dialog, [&] {
            target->setFocus();
            QTest::keyClick(target, keyCase.key, keyCase.modifiers);
            ProcessEvents();
            stayedOpen = dialog.isVisible();
            // The test ends the dialog itself, with Accepted. As no timer call is expected after
            // the loop, this also checks that the result code alone does not resume the game; it
            // takes the OK button's action.
            dialog.done(QDialog::Accepted);
        });

        EXPECT_FALSE(outcome.hung);
        EXPECT_TRUE(stayedOpen);
    }
    // Nothing is cleared between the cases, so these two checks cover all of them.
    EXPECT_TRUE(captured.timerCalls.empty());
    EXPECT_TRUE(captured.opened.empty());
}

// A window manager's close request (Alt+F4 and the like) still closes a
// dialog, and the game stays stopped.
TEST_F(InfoDialogTest, ClosingOtherThanByOkLeavesTheGameStopped) {
    for (TKind kind : {TKind::Pages, TKind::About, TKind::Advert}) {
        TInfoDialog& dialog = Dialog(kind);
        SCOPED_TRACE(dialog.objectName().toStdString());
        bool closed = false;
        // close() goes through the dialog's close event, as a window manager's request does, and
        // returns whether the close was accepted.
        const TModalOutcome outcome = ExecWith(dialog, [&] { closed = dialog.close(); });

        EXPECT_FALSE(outcome.hung);
        EXPECT_TRUE(closed);
        EXPECT_EQ(outcome.result, QDialog::Rejected);
        EXPECT_FALSE(dialog.isVisible());
    }
    EXPECT_TRUE(captured.timerCalls.empty());
    EXPECT_FALSE(captured.timerEnabled);
}

}  // namespace
}  // namespace plumora::test
