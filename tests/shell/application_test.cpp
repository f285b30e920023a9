// Errors that escape a handler: the standard error box shows them and the
// program goes on.
#include <QMessageBox>
#include <QTimer>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "event_loop.h"
#include "form_fixture.h"
#include "scoped_env.h"
#include "message_boxes.h"
#include "toolkit_messages.h"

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

// The toolkit's complaints (no browser, no bus ...) stay off the terminal
// unless the user asked for the toolkit's messages.
TEST(QuietTest, ToolkitMessagesReachTheTerminalOnlyWhenAsked) {
    struct Case {
        const char* name;
        const char* rules;  // QT_LOGGING_RULES, or null for unset
        bool shown;
    };
    const Case cases[] = {
        {"nothing asked", nullptr, false},
        {"debug output asked", "*.debug=true", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<test::TScopedEnv> rules;
        if (c.rules) rules.emplace("QT_LOGGING_RULES", c.rules);
        KeepToolkitQuiet();
        ::testing::internal::CaptureStderr();
        qWarning("QDesktopServices: no browser");
        const std::string printed = ::testing::internal::GetCapturedStderr();
        qInstallMessageHandler(nullptr);
        EXPECT_EQ(printed.find("no browser") != std::string::npos, c.shown) << printed;
    }
}

TEST(QuietTest, NoSessionBusIsAutolaunched) {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    NoBusAutolaunch();
    EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "disabled:");
    test::TScopedEnv given("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus");
    NoBusAutolaunch();
    EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/run/user/1000/bus") << "a given bus is kept";
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace
}  // namespace plumora
