#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <string>
#include <vector>

#include "application.h"
#include "main_window.h"

namespace plumora::test {

inline TApplication& App() { return *qobject_cast<TApplication*>(QCoreApplication::instance()); }

// The real main window, offscreen, with its boxes and pointer moves recorded
// instead of shown. The frame timer is on a manual clock unless a test
// wants the real one, so that no frame runs behind a test's back.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        App().SetErrorHandler([this](const std::string& message) { Errors.push_back(message); });
        MakeForm();
    }

    // A new window in place of the old one.
    void MakeForm() {
        Form.reset();
        Errors.clear();
        Form = std::make_unique<TForm1>();
        Form->DXTimer1().ManualClock = true;
        Form->SetMessageHandler([this](const std::string& text) { Messages.push_back(text); });
        Form->SetCursorHandler([this](int x, int y) { CursorMoves.push_back(QPoint(x, y)); });
    }

    void TearDown() override {
        Form.reset();
        App().SetErrorHandler(nullptr);
    }

    // Shows the window (which starts the display) and makes it the active one.
    void ShowActive() {
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    // A key pressed and released as the desktop delivers it, to the
    // window's focus.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Form->windowHandle(), key, modifiers);
    }

    QString Caption(const char* item) const { return Form->findChild<QAction*>(item)->text(); }

    std::unique_ptr<TForm1> Form;
    std::vector<std::string> Errors;
    std::vector<std::string> Messages;
    std::vector<QPoint> CursorMoves;
};

// The window's bounds as the toolkit has them now, which the rules' kept
// ones must equal: the full-screen mode's while it is up, else the frame of
// the window itself (the widget's copy of it lags behind a frame that the
// window manager changes on its own), or for a hidden window the widget's,
// which alone knows where the window was moved to.
inline TRect WindowBoundsNow(TForm1& form) {
    const TDXDraw& draw = form.DXDraw1();
    if (draw.FullScreen() && draw.Initialized()) return Bounds(0, 0, draw.CurrentMode().Width, draw.CurrentMode().Height);
    const QWindow* window = form.windowHandle();
    const QRect r = form.isVisible() && window ? window->frameGeometry() : form.frameGeometry();
    return Bounds(r.x(), r.y(), r.width(), r.height());
}

inline std::string Text(const TRect& r) {
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Width()) + "x" +
           std::to_string(r.Height());
}

// What the next message box showed: read as soon as it is open, then the
// box is closed with its OK button. Seen stays false if no box opened.
struct TShownBox {
    bool Seen = false;
    QString Title;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    int Buttons = 0;
    // From the centre of the screen to the centre of the box.
    QPoint OffCentre;
    int Width = 0;
    QFont TitleFont;
    QSize ButtonSize;
    QFont ButtonFont;
};

// Call before the box opens; `shown` is filled in once it is.
inline void ReadNextBoxAndPressOk(TShownBox& shown) {
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr) << "no message box is open";
        shown.Seen = true;
        shown.Title = box->windowTitle();
        shown.Text = box->text();
        shown.Icon = box->icon();
        shown.Buttons = int(box->buttons().size());
        shown.OffCentre = box->frameGeometry().center() - box->screen()->geometry().center();
        shown.Width = box->width();
        shown.TitleFont = box->font();
        shown.ButtonSize = box->button(QMessageBox::Ok)->size();
        shown.ButtonFont = box->button(QMessageBox::Ok)->font();
        box->button(QMessageBox::Ok)->click();
    });
}

// Dismisses the modal dialogs that open from now on without their OK
// button (as the window manager's close does), so a test can go on.
class TModalDismisser {
public:
    TModalDismisser() {
        Poll_.setInterval(5);
        QObject::connect(&Poll_, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                Shown_.push_back(modal->windowTitle());
                if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            }
        });
        Poll_.start();
    }
    const std::vector<QString>& Shown() const { return Shown_; }

private:
    QTimer Poll_;
    std::vector<QString> Shown_;
};

}  // namespace plumora::test
