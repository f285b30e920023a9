/*
 * Builds the description dialog from two stacked panels: the upper one holds the tabs, the lower
 * one the OK button. AddPage makes each tab the same way, around a read-only memo filled from one
 * of the text lists. OK is the way out that restarts the frame timer before accepting.
 */
#include "opis.h"

#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "bevel_panel.h"
#include "dialog_font.h"
#include "memo.h"
#include "opis_texts.h"

namespace plumora {

namespace {

constexpr int kPageFontPixels = 13;
constexpr int kMySoftwareFontPixels = 11;

// A page whose memo fills it.
QWidget* AddPage(QTabWidget& pages, const QString& name, const QString& caption, TMemo*& memo,
                 const QString& memoName, const QStringList& lines) {
    auto* page = new QWidget(&pages);
    page->setObjectName(name);
    // Written through the reference, so the caller's member points at the new memo. The page owns
    // the memo and the tab widget owns the page.
    memo = new TMemo(page, memoName, lines);
    memo->setReadOnly(true);
    auto* layout = new QVBoxLayout(page);
    // Without this the style's default margins would leave a gap round the memo.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memo);
    pages.addTab(page, caption);
    return page;
}

}  // namespace

TPagesDlg::TPagesDlg(TDialogHost& host, QWidget* parent)
    : TInfoDialog(host, QStringLiteral("PagesDlg"), QStringLiteral("Game \"Plumora\" decription"),
                  QSize(427, 300), parent) {
    const QColor buttonFace = palette().color(QPalette::Button);

    Panel1 = new TBevelPanel(this, QStringLiteral("Panel1"), buttonFace);
    Panel1->setGeometry(0, 0, 427, 266);

    // Inside Panel1's 5-pixel border.
    PageControl1 = new QTabWidget(Panel1);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // 417 is 427 less 5 on both sides, and 256 is 266 less the same 10.
    PageControl1->setGeometry(5, 5, 417, 256);
    PageControl1->setFont(DialogFont(kPageFontPixels));
    TabSheet1 = AddPage(*PageControl1, QStringLiteral("TabSheet1"), QStringLiteral("Description"),
                        Memo1, QStringLiteral("Memo1"), DescriptionText());
    TabSheet2 = AddPage(*PageControl1, QStringLiteral("TabSheet2"), QStringLiteral("Control"),
                        Memo2, QStringLiteral("Memo2"), ControlText());
    TabSheet3 = AddPage(*PageControl1, QStringLiteral("TabSheet3"), QStringLiteral("My Software"),
                        Memo3, QStringLiteral("Memo3"), MySoftwareText());
    // A font of its own replaces the 13-pixel one that the other two memos inherit from
    // PageControl1.
    Memo3->setFont(DialogFont(kMySoftwareFontPixels));
    // TMemo switches its scroll bars off; this text has twenty lines even before wrapping.
    Memo3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PageControl1->setCurrentWidget(TabSheet1);

    Panel2 = new TBevelPanel(this, QStringLiteral("Panel2"), buttonFace);
    // Starts where Panel1 ends: 266 + 34 fills the client height of 300.
    Panel2->setGeometry(0, 266, 427, 34);

    OKBtn = new QPushButton(QStringLiteral("OK"), Panel2);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(338, 5, 75, 25);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &TPagesDlg::OKBtnClick);
    // Opens with the focus on the page tabs: Enter dismisses, arrows turn pages.
    PageControl1->setFocus();
}

void TPagesDlg::OKBtnClick() {
    Host().SetTimerEnabled(true);
    accept();
}

}  // namespace plumora
