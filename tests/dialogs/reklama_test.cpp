/*
 * Checks the advertisement dialog: closing with OK, the picture it shows, and typed text that
 * outlives a closing. Tests that open it work through ExecWith, whose lambda acts inside the modal
 * loop and clicks OK last, while the picture test inspects the label without opening anything.
 */
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

#include "catalogue.h"
#include "memo.h"
#include "dialogs_fixture.h"
#include "modal_runner.h"

namespace plumora::test {
namespace {

using namespace Qt::StringLiterals;
using OKBottomDlgTest = DialogsTest;

TEST_F(OKBottomDlgTest, OkResumesTheGameAndCloses) {
    const TModalOutcome outcome =
        ExecWith(advert, [this] { QTest::mouseClick(advert.OKBtn, Qt::LeftButton); });

    EXPECT_FALSE(outcome.hung);
    EXPECT_EQ(outcome.result, QDialog::Accepted);
    EXPECT_FALSE(advert.isVisible());
    EXPECT_EQ(captured.timerCalls, std::vector<bool>{true});
}

TEST_F(OKBottomDlgTest, ShowsTheAdvertisementPictureAtItsOwnSize) {
    const std::span<const uint8_t> bytes = AdvertisementBitmap();
    const QImage expected = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "BMP");
    // Guards the comparisons below: a bitmap that failed to decode would leave only a null image
    // to compare with.
    ASSERT_FALSE(expected.isNull());
    ASSERT_EQ(expected.size(), QSize(300, 197));

    const QPixmap shown = advert.Image1->pixmap();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(advert.Image1->size(), expected.size());
    EXPECT_EQ(advert.Image1->pos(), QPoint(8, 8));
    // QImage equality also looks at the pixel format, and a trip through QPixmap may change it, so
    // both sides are brought to one format first.
    EXPECT_EQ(shown.toImage().convertToFormat(QImage::Format_RGB32),
              expected.convertToFormat(QImage::Format_RGB32));
}

TEST_F(OKBottomDlgTest, MemoIsEditableAndKeepsTypedTextBetweenOpenings) {
    EXPECT_FALSE(advert.Memo1->isReadOnly());
    EXPECT_EQ(advert.Memo1->toPlainText().split(u'\n').size(), 6);
    const QString before = advert.Memo1->toPlainText();

    const TModalOutcome first = ExecWith(advert, [this] {
        advert.Memo1->setFocus();
        // Typing goes in at the cursor; from the end, the expected text is simply the old text
        // plus the new.
        advert.Memo1->moveCursor(QTextCursor::End);
        QTest::keyClicks(advert.Memo1, u" Noted."_s);
        QTest::mouseClick(advert.OKBtn, Qt::LeftButton);
    });
    ASSERT_FALSE(first.hung);

    // Read while the dialog is open again, so it shows what the user would see and not just what
    // was left after closing.
    QString seenOnReopening;
    const TModalOutcome second = ExecWith(advert, [&] {
        seenOnReopening = advert.Memo1->toPlainText();
        QTest::mouseClick(advert.OKBtn, Qt::LeftButton);
    });
    EXPECT_FALSE(second.hung);
    EXPECT_EQ(seenOnReopening, before + u" Noted."_s);
}

}  // namespace
}  // namespace plumora::test
