/*
 * Checks the links of the About box and the advertisement: a left click hands the address to the
 * host, and in full screen the program is then asked to end. The tests click the elements listed
 * in kLinks while their dialog is open, then read the calls the host recorded. No address is
 * really opened and nothing terminates, so one test can go through all the links.
 */
#include <QPushButton>
#include <QtTest/QTest>
#include <string>

#include "endpoints.h"
#include "link_label.h"
#include "dialogs_fixture.h"
#include "modal_runner.h"

namespace plumora::test {
namespace {

using namespace Qt::StringLiterals;
using LinksTest = DialogsTest;
using TKind = TDialogKind;

struct TLinkCase {
    const char* name;
    TKind kind;
    const char* element;
    // The full text the host must receive, with mailto: in front for e-mail; the About box's label
    // shows the bare address.
    std::string address;
    QString hint;
};

const TLinkCase kLinks[] = {
    {"About e-mail link", TKind::About, "Label6", std::string("mailto:") + AboutMailAddress,
     u"send me e-mail"_s},
    {"About web link", TKind::About, "Label7", WebPageAddress, u"Visit my web site"_s},
    {"Advertisement WWW", TKind::Advert, "Button1", WebPageAddress, u"Visit my Web Site"_s},
    {"Advertisement e-mail", TKind::Advert, "Button2",
     std::string("mailto:") + AdvertMailAddress, u"send me e-mail"_s},
};

TEST_F(LinksTest, InAWindowTheAddressOpensAndTheDialogStaysWithTheGameStopped) {
    captured.fullScreen = false;
    for (const TLinkCase& link : kLinks) {
        SCOPED_TRACE(link.name);
        captured.opened.clear();
        captured.log.clear();
        TInfoDialog& dialog = Dialog(link.kind);
        QWidget* element = dialog.findChild<QWidget*>(QString::fromLatin1(link.element));
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->toolTip(), link.hint);
        EXPECT_EQ(element->cursor().shape(), Qt::PointingHandCursor);

        bool stayedOpen = false;
        const TModalOutcome outcome = ExecWith(dialog, [&] {
            QTest::mouseClick(element, Qt::LeftButton);
            ProcessEvents();
            stayedOpen = dialog.isVisible();
            dialog.done(QDialog::Rejected);
        });

        EXPECT_FALSE(outcome.hung);
        EXPECT_TRUE(stayedOpen);
        // Asserted, not just expected, because the next lines read element 0.
        ASSERT_EQ(captured.opened.size(), 1u);
        EXPECT_EQ(captured.opened[0].address, link.address);
        EXPECT_EQ(captured.opened[0].owner, &dialog);
        // The log holds every kind of call except the full screen query, so a single entry also
        // rules out a timer change or a termination.
        EXPECT_EQ(captured.log, std::vector<std::string>{"open " + link.address});
    }
    EXPECT_EQ(captured.terminateCalls, 0);
    EXPECT_FALSE(captured.timerEnabled);
}

TEST_F(LinksTest, InFullScreenTheAddressOpensThenTheProgramEnds) {
    captured.fullScreen = true;
    for (const TLinkCase& link : kLinks) {
        SCOPED_TRACE(link.name);
        captured.log.clear();
        TInfoDialog& dialog = Dialog(link.kind);
        QWidget* element = dialog.findChild<QWidget*>(QString::fromLatin1(link.element));
        ASSERT_NE(element, nullptr);

        const TModalOutcome outcome = ExecWith(dialog, [&] {
            QTest::mouseClick(element, Qt::LeftButton);
            dialog.done(QDialog::Rejected);
        });

        EXPECT_FALSE(outcome.hung);
        // The order matters here: a program that ended first might never open the address.
        EXPECT_EQ(captured.log, (std::vector<std::string>{"open " + link.address, "terminate"}));
    }
    // One for each entry of kLinks, added up over the loop; a new link changes this number.
    EXPECT_EQ(captured.terminateCalls, 4);
}

TEST_F(LinksTest, ConfiguredAddressesArePlainAndDistinct) {
    EXPECT_EQ(std::string(WebPageAddress).rfind("https://", 0), 0u);
    EXPECT_NE(std::string(AboutMailAddress), std::string(AdvertMailAddress));
    EXPECT_EQ(about.Label6->text(), QString::fromLatin1(AboutMailAddress));
    EXPECT_EQ(about.Label7->text(), QString::fromLatin1(WebPageAddress));
}

// A press on the link that is released elsewhere is no click.
TEST_F(LinksTest, ReleasingOffTheLinkOpensNothing) {
    const TModalOutcome outcome = ExecWith(about, [this] {
        TLinkLabel* link = about.Label7;
        // Beyond the right edge at mid height: for a link 100 wide, x is 120 while the last pixel
        // inside is 99.
        const QPoint outside(link->width() + 20, link->height() / 2);
        QTest::mousePress(link, Qt::LeftButton, {}, link->rect().center());
        // The release still goes to the link, as it does when a press has grabbed the mouse, so
        // the link has to judge by the position.
        QTest::mouseRelease(link, Qt::LeftButton, {}, outside);
        QTest::mouseClick(link, Qt::RightButton);
        about.done(QDialog::Rejected);
    });
    EXPECT_FALSE(outcome.hung);
    EXPECT_TRUE(captured.opened.empty());
}

}  // namespace
}  // namespace plumora::test
