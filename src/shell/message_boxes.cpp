#include "message_boxes.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>

#include "dialog_font.h"
#include "application.h"

namespace plumora {

namespace {

// A box that goes to the middle of its screen once it knows its size, just
// before it appears.
class TCentredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);  // settles the box's size
        QScreen* s = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (!s) return;
        QRect place = frameGeometry();
        place.moveCenter(s->geometry().center());
        move(place.topLeft());
    }
};

// Room in the title bar beside the caption: the window manager's icon and
// buttons and the gaps around them.
constexpr int TitleBarRoom = 120;
// The dialogs' buttons: 75 x 25 in the dialogs' face.
constexpr int ButtonWidth = 75, ButtonHeight = 25, ButtonFontPixels = 11;

// A box at least as wide as its caption needs in the title bar; a short
// text would otherwise make it too narrow to show its title. The box sizes
// itself from its layout, so the width goes in as a spacer there.
void MakeRoomForTheCaption(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + TitleBarRoom;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// The owner keeps the box above the game window (also in full screen).
void RunBox(QMessageBox::Icon icon, const std::string& text, QWidget* owner) {
    TCentredMessageBox box(icon, ApplicationTitle(), QString::fromStdString(text), QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    MakeRoomForTheCaption(box);
    if (QAbstractButton* ok = box.button(QMessageBox::Ok)) {
        ok->setFont(DialogFont(ButtonFontPixels));
        ok->setFixedSize(ButtonWidth, ButtonHeight);
    }
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace

void ShowMessageBox(const std::string& text, QWidget* owner) { RunBox(QMessageBox::NoIcon, text, owner); }

void ShowErrorBox(const std::string& message, QWidget* owner) {
    RunBox(QMessageBox::Critical, message, owner);
}

}  // namespace plumora
