/*
 * Builds the About box from widgets at fixed pixel positions and runs what its button and links
 * do. The constructor sets colours, then the bevelled panel, then the labels and links on it, and
 * last the OK button below it. The helpers size each label to its text, so a later change of font
 * or width needs another adjustSize. OK runs the Advertisement in a nested modal loop and accepts
 * this box only when that loop has ended.
 */
#include "about.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QWindow>

#include "bevel_panel.h"
#include "dialog_font.h"
#include "endpoints.h"
#include "link_label.h"
#include "reklama.h"

namespace plumora {

namespace {

constexpr int kTitleFontPixels = 19;
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// Works on a copy of the widget's current palette and replaces one role, so the other colours stay
// as they were.
void SetColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

// A label that takes the size of its text, with its top-left corner at (x, y).
QLabel* AddLabel(QWidget* parent, const QString& name, const QString& caption, int x, int y) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    // Plain text keeps Qt from guessing at rich text, so markup characters in a caption show as
    // they are.
    label->setTextFormat(Qt::PlainText);
    label->move(x, y);
    label->adjustSize();
    return label;
}

// Blue, underlined, with a hand cursor and a hint; the click is the caller's.
TLinkLabel* AddLink(QWidget* parent, const QString& name, const QString& address,
                    const QString& hint, int x, int y) {
    auto* link = new TLinkLabel(parent, name, address);
    QFont font = link->font();
    font.setUnderline(true);
    link->setFont(font);
    SetColour(*link, QPalette::WindowText, kBlue);
    link->setToolTip(hint);
    link->move(x, y);
    // Sized last, once the underlined font is set, because no layout adjusts it afterwards.
    link->adjustSize();
    return link;
}

}  // namespace

// The advert is kept by reference and not owned; it must still exist when OK is clicked.
TAboutBox::TAboutBox(TDialogHost& host, TOKBottomDlg& advert, QWidget* parent)
    : TInfoDialog(host, QStringLiteral("AboutBox"), QStringLiteral("About"), QSize(298, 277),
                  parent),
      Advert_(advert) {
    SetColour(*this, QPalette::Window, kBlack);
    setAutoFillBackground(true);

    Panel1 = new TBevelPanel(this, QStringLiteral("Panel1"), kWhite,
                             TBevelPanel::TBevel::Lowered, TBevelPanel::TBevel::Raised);
    // The panel ends at x = 10 + 281 = 291 and y = 7 + 228 = 235, inside the 298 by 277 box and 10
    // pixels above the OK button.
    Panel1->setGeometry(10, 7, 281, 228);
    // Labels on the panel inherit this text colour unless they set their own, as the red title and
    // the blue links do.
    SetColour(*Panel1, QPalette::WindowText, kBlack);

    ProductName = AddLabel(Panel1, QStringLiteral("ProductName"), QStringLiteral("Product Name"), 9, 13);
    Version = AddLabel(Panel1, QStringLiteral("Version"), QStringLiteral("Version:"), 9, 32);
    Comments = AddLabel(Panel1, QStringLiteral("Comments"), QStringLiteral("Comments"), 9, 77);
    // Wrapping and width come before adjustSize, which then finds the height for that width. From
    // x = 9 the text ends at 87, just short of the second column at 90.
    Comments->setWordWrap(true);
    Comments->setFixedWidth(78);
    Comments->adjustSize();
    Label4 = AddLabel(Panel1, QStringLiteral("Label4"), QStringLiteral("required:"), 9, 172);

    Label1 = AddLabel(Panel1, QStringLiteral("Label1"), QStringLiteral("Game \"Plumora\" "), 90, 2);
    Label1->setFont(DialogFont(kTitleFontPixels));
    SetColour(*Label1, QPalette::WindowText, kRed);
    // AddLabel measured the caption in the default font; the title font needs a new size or the
    // text could be cut off.
    Label1->adjustSize();

    Label2 = AddLabel(Panel1, QStringLiteral("Label2"), QStringLiteral("1.21 - Freeware"), 90, 32);
    Label5 = AddLabel(Panel1, QStringLiteral("Label5"),
                      QStringLiteral("DirectX (7), Joystick, Sound Card"), 90, 172);

    Label6 = AddLink(Panel1, QStringLiteral("Label6"), QString::fromLatin1(AboutMailAddress),
                     QStringLiteral("send me e-mail"), 90, 189);
    SetColour(*Label6, QPalette::Window, kWhite);
    Label6->setAutoFillBackground(true);
    connect(Label6, &TLinkLabel::clicked, this, &TAboutBox::Label6Click);

    Label7 = AddLink(Panel1, QStringLiteral("Label7"), QString::fromLatin1(WebPageAddress),
                     QStringLiteral("Visit my web site"), 90, 207);
    connect(Label7, &TLinkLabel::clicked, this, &TAboutBox::Label7Click);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(111, 245, 72, 25);
    // As the default button it also answers the Enter key.
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
    OKButton->setFocus();
}

void TAboutBox::OKButtonClick() {
    // Comes before exec, whose nested event loop would otherwise let an enabled timer go on
    // ticking behind the dialogs.
    Host().SetTimerEnabled(false);
    // While it is open on top of this box the Advertisement belongs to it,
    // so that closing it hands the focus back here rather than to whatever
    // window the window manager picks; afterwards it belongs to its own
    // owner again.
    Advert_.winId();
    // The winId call above makes Qt create the native window; without one windowHandle returns
    // null and there is no owner to change.
    QWindow* advertWindow = Advert_.windowHandle();
    QWindow* ownWindow = windowHandle();
    // Remembered before the change so that it can be put back after exec; null is a valid value
    // and means no owner.
    QWindow* usualOwner = advertWindow ? advertWindow->transientParent() : nullptr;
    if (advertWindow && ownWindow) advertWindow->setTransientParent(ownWindow);
    Advert_.exec();
    if (advertWindow) advertWindow->setTransientParent(usualOwner);
    // The result of exec is ignored: however the Advertisement is closed, this box closes as
    // accepted.
    accept();
}

void TAboutBox::Label6Click() {
    // The constant is also the link's visible text, so the scheme is added only here.
    OpenEndpoint(std::string("mailto:") + AboutMailAddress);
}

void TAboutBox::Label7Click() {
    OpenEndpoint(WebPageAddress);
}

}  // namespace plumora
