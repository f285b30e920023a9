// Errors that escape a handler: the standard error box shows them and the
// program goes on.
#include <QMessageBox>
#include <QTimer>

#include <stdexcept>

#include "event_loop.h"
#include "form_fixture.h"
#include "shell/message_boxes.h"

namespace plumora {
namespace {

using test::App;

// An object whose event handling fails.
class TFailingObject : public QObject {
public:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) throw std::runtime_error("Index of the list exceeds the range. (13)");
        if (event->type() == QEvent::User + 1) throw 42;
        return QObject::event(event);
    }
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        App().SetErrorHandler([this](const std::string& message) { Errors.push_back(message); });
    }
    void TearDown() override { App().SetErrorHandler(nullptr); }
    std::vector<std::string> Errors;
};

TEST_F(ApplicationTest, AnErrorFromAnEventHandlerIsShownAndTheProgramGoesOn) {
    TFailingObject failing;
    QEvent first(QEvent::User);
    QCoreApplication::sendEvent(&failing, &first);
    QEvent second(QEvent::Type(QEvent::User + 1));
    QCoreApplication::sendEvent(&failing, &second);
    ASSERT_EQ(Errors.size(), 2u);
    EXPECT_EQ(Errors[0], "Index of the list exceeds the range. (13)");
    EXPECT_EQ(Errors[1], "Unknown error");

    // Posted events too, and the loop keeps running afterwards.
    QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    bool ranOn = false;
    QTimer::singleShot(20, [&] { ranOn = true; });
    test::RunEventsUntil([&] { return ranOn; }, 2000);
    EXPECT_EQ(Errors.size(), 3u);
    EXPECT_TRUE(ranOn);
}

TEST_F(ApplicationTest, AMenuHandlerThatFailsShowsItsErrorAndTheWindowStaysUsable) {
    TForm1 form;
    form.DXTimer1().ManualClock = true;
    form.DXDraw1().OfferedModes = [] { return std::vector<TDisplayMode>{}; };
    form.StartDisplay();
    form.MenuViewFull->trigger();  // the screen offers no mode at all
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0], "Display mode cannot be changed (640x480 16bit)");
    form.PopupPause->trigger();
    EXPECT_TRUE(form.DXTimer1().Enabled());  // paused had left it off: Pause now runs it
}

TEST_F(ApplicationTest, TheStandardErrorBoxCarriesTheTitleAndTheMessage) {
    test::TShownBox box;
    test::ReadNextBoxAndPressOk(box);
    App().SetErrorHandler(nullptr);  // the real box
    App().HandleException("Wave 'boom' not found");
    ASSERT_TRUE(box.Seen);
    EXPECT_EQ(box.Title, QStringLiteral("Plumora"));
    EXPECT_EQ(box.Text, QStringLiteral("Wave 'boom' not found"));
    EXPECT_EQ(box.Icon, QMessageBox::Critical);
    EXPECT_EQ(box.Buttons, 1);
}

}  // namespace
}  // namespace plumora
