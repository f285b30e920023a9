#include "reklama.h"

#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>

#include "catalogue.h"
#include "bevel_panel.h"
#include "dialog_font.h"
#include "endpoints.h"
#include "memo.h"

namespace plumora {

namespace {

constexpr int kMemoFontPixels = 13;
// The panel behind the picture, in the light grey of a scroll bar track.
const QColor kScrollBarGrey(200, 200, 200);
const QColor kBlue(0, 0, 255);
// The memo's text: the navy of an active title bar, fixed so that it does
// not follow the desktop theme.
const QColor kActiveCaptionNavy(0, 0, 128);
// The picture's place when it cannot be decoded.
const QSize kPictureSize(300, 197);

// The six lines of the memo.
QStringList AdvertisementText() {
    return {
        QStringLiteral("Liked Plumora? Try my other free games:"),
        QStringLiteral("Lily Hop - new! Lily pads, flies and a stork."),
        QStringLiteral("Kret - a mole, carrots and a grumpy farmer."),
        QStringLiteral("Wiewi\u00F3rka - nuts to hide before the winter."),
        QStringLiteral("Pszcz\u00F3\u0142ka - flowers, honey and angry wasps."),
        QStringLiteral("Press \"WWW\" to get them all, free of charge!"),
    };
}

void SetColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

QPushButton* AddButton(QWidget* parent, const QString& name, const QString& caption,
                       const QString& hint, int x) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(x, 327, 75, 25);
    button->setCursor(Qt::PointingHandCursor);
    if (!hint.isEmpty()) button->setToolTip(hint);
    return button;
}

QPixmap AdvertisementPicture() {
    const std::span<const uint8_t> bytes = AdvertisementBitmap();
    return QPixmap::fromImage(
        QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "BMP"));
}

}  // namespace

TOKBottomDlg::TOKBottomDlg(TDialogHost& host, QWidget* parent)
    : TInfoDialog(host, QStringLiteral("OKBottomDlg"), QStringLiteral("Advertisement"),
                  QSize(327, 356), parent) {
    Panel1 = new TBevelPanel(this, QStringLiteral("Panel1"), kScrollBarGrey,
                             TBevelPanel::TBevel::Raised);
    Panel1->setGeometry(3, 3, 318, 318);
    SetColour(*Panel1, QPalette::WindowText, kBlue);

    // The picture control takes the picture's size.
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    const QPixmap picture = AdvertisementPicture();
    Image1->setPixmap(picture);
    Image1->setGeometry(QRect(QPoint(8, 8), picture.isNull() ? kPictureSize : picture.size()));

    Memo1 = new TMemo(Panel1, QStringLiteral("Memo1"), AdvertisementText());
    Memo1->setGeometry(8, 208, 300, 105);
    Memo1->setFont(DialogFont(kMemoFontPixels));
    SetColour(*Memo1, QPalette::Text, kActiveCaptionNavy);

    Button1 = AddButton(this, QStringLiteral("Button1"), QStringLiteral("WWW"),
                        QStringLiteral("Visit my Web Site"), 7);
    connect(Button1, &QPushButton::clicked, this, &TOKBottomDlg::Button1Click);
    Button2 = AddButton(this, QStringLiteral("Button2"), QStringLiteral("e-mail"),
                        QStringLiteral("send me e-mail"), 90);
    connect(Button2, &QPushButton::clicked, this, &TOKBottomDlg::Button2Click);
    OKBtn = AddButton(this, QStringLiteral("OKBtn"), QStringLiteral("OK"), QString(), 247);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &TOKBottomDlg::OKBtnClick);
    // Opens with the focus on OK rather than in the memo, so that Enter
    // dismisses it; where the focus was left is kept between openings.
    OKBtn->setFocus();
}

void TOKBottomDlg::Button1Click() {
    OpenEndpoint(WebPageAddress);
}

void TOKBottomDlg::Button2Click() {
    OpenEndpoint(std::string("mailto:") + AdvertMailAddress);
}

void TOKBottomDlg::OKBtnClick() {
    Host().SetTimerEnabled(true);
    accept();
}

}  // namespace plumora
