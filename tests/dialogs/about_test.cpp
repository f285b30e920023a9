/*
 * Follows the About box's OK into the Advertisement dialog and back, checking when the game's
 * timer is stopped and resumed. ExecWith runs the About box with a lambda that presses its OK,
 * while a function queued beforehand acts on the advertisement. The calls recorded in captured
 * then show the order: false from the About box's OK, true only from the advertisement's own OK.
 */
#include <QPushButton>
#include <QtTest/QTest>

#include "bevel_panel.h"
#include "dialogs_fixture.h"
#include "modal_runner.h"

namespace plumora::test {
namespace {

using AboutBoxTest = DialogsTest;

// What the Advertisement dialog saw while it was open on top of the About box.
struct TSeenFromAdvert {
    // The starting values are ones the test rejects, so a queued function that never ran shows up
    // as failures.
    bool advertShown = false;
    bool aboutStillShown = false;
    bool timerEnabled = true;
    std::vector<bool> timerCalls;
};

// How the About box's OK is given.
struct TOkCase {
    const char* name;
    std::function<void(TAboutBox&)> press;
};

TEST_F(AboutBoxTest, OkLeadsToTheAdvertisementAndResumesOnlyAfterItsOk) {
    const TOkCase cases[] = {
        {"mouse click", [](TAboutBox& box) { QTest::mouseClick(box.OKButton, Qt::LeftButton); }},
        {"Enter on the button", [](TAboutBox& box) { QTest::keyClick(box.OKButton, Qt::Key_Return); }},
        {"Enter on the panel", [](TAboutBox& box) { QTest::keyClick(box.Panel1, Qt::Key_Return); }},
        {"Enter where the focus lands",
         [](TAboutBox& box) {
             if (QWidget* focused = box.focusWidget()) QTest::keyClick(focused, Qt::Key_Return);
         }},
    };
    for (const TOkCase& okCase : cases) {
        SCOPED_TRACE(okCase.name);
        // The cases share one host and each ends with the timer on, so the stopped state is set
        // again here.
        captured.timerEnabled = false;
        captured.timerCalls.clear();

        TSeenFromAdvert seen;
        const TModalOutcome outcome = ExecWith(about, [&] {
            // Queued before the press, because the press does not return until the advertisement
            // has closed.
            QueueInNextLoop([&] {
                seen.advertShown = advert.isVisible();
                seen.aboutStillShown = about.isVisible();
                seen.timerEnabled = captured.timerEnabled;
                seen.timerCalls = captured.timerCalls;
                QTest::mouseClick(advert.OKBtn, Qt::LeftButton);
            });
            okCase.press(about);
        });

        EXPECT_FALSE(outcome.hung);
        EXPECT_TRUE(seen.advertShown);
        EXPECT_TRUE(seen.aboutStillShown);
        EXPECT_FALSE(seen.timerEnabled);
        EXPECT_EQ(seen.timerCalls, std::vector<bool>{false});
        EXPECT_EQ(captured.timerCalls, (std::vector<bool>{false, true}));
        EXPECT_TRUE(captured.timerEnabled);
        EXPECT_FALSE(advert.isVisible());
        EXPECT_FALSE(about.isVisible());
        EXPECT_EQ(outcome.result, QDialog::Accepted);
    }
}

TEST_F(AboutBoxTest, AdvertisementClosedOtherwiseStillClosesTheAboutBoxWithTheGameStopped) {
    const TModalOutcome outcome = ExecWith(about, [this] {
        QueueInNextLoop([this] { advert.close(); });
        QTest::mouseClick(about.OKButton, Qt::LeftButton);
    });

    EXPECT_FALSE(outcome.hung);
    EXPECT_FALSE(advert.isVisible());
    EXPECT_FALSE(about.isVisible());
    // The single false comes from the About box's OK; a true after it would mean that a plain
    // close counted as the advertisement's OK.
    EXPECT_EQ(captured.timerCalls, std::vector<bool>{false});
    EXPECT_FALSE(captured.timerEnabled);
}

}  // namespace
}  // namespace plumora::test
