// The full screen refused by the display, and many switches between the
// window and the full screen without growth of memory or handles.

#include <QAction>
#include <QCoreApplication>

#include <ostream>
#include <string>
#include <vector>

#include "game_window.h"
#include "process_usage.h"
#include "application.h"

namespace plumora::test {
namespace {

// Collects what reaches the application's error box while it lives.
class TErrorRecorder {
public:
    TErrorRecorder() : App_(qobject_cast<TApplication*>(QCoreApplication::instance())) {
        if (App_) App_->SetErrorHandler([this](const std::string& message) { Messages.push_back(message); });
    }
    ~TErrorRecorder() {
        if (App_) App_->SetErrorHandler(nullptr);
    }
    TErrorRecorder(const TErrorRecorder&) = delete;
    TErrorRecorder& operator=(const TErrorRecorder&) = delete;

    bool Ready() const { return App_ != nullptr; }
    std::vector<std::string> Messages;

private:
    TApplication* App_;
};

struct TRefusal {
    const char* Name;
    std::vector<TDisplayMode> Offered;
};

// Test names and failure messages show the case by its name.
void PrintTo(const TRefusal& c, std::ostream* os) { *os << c.Name; }


class FullScreenRefused : public GameWindowTest, public ::testing::WithParamInterface<TRefusal> {};

TEST_P(FullScreenRefused, ErrorShownDisplayDownUntilTheWindowReturns) {
    TErrorRecorder errors;
    ASSERT_TRUE(errors.Ready());
    Form().DXDraw1().OfferedModes = [offered = GetParam().Offered] { return offered; };

    Form().MenuViewFull->trigger();
    ASSERT_EQ(errors.Messages.size(), 1u);
    EXPECT_EQ(errors.Messages.front(), "Display mode cannot be changed (640x480 16bit)");
    EXPECT_FALSE(Form().DXDraw1().Initialized());
    EXPECT_FALSE(Form().DXTimer1().Enabled());
    // The window keeps the settings of the mode it tried.
    EXPECT_TRUE(Form().DXDraw1().FullScreen());
    EXPECT_TRUE(Form().MenuViewFull->isChecked());
    EXPECT_EQ(Form().BorderStyle(), bsNone);
    const long long ticks = Session().TicksRun();
    Tick();
    EXPECT_EQ(Session().TicksRun(), ticks) << "a frame ran without a display";

    // The next switch goes back to the window, where the game runs again.
    Form().MenuViewWindow->trigger();
    EXPECT_EQ(errors.Messages.size(), 1u);
    EXPECT_TRUE(Form().DXDraw1().Initialized());
    EXPECT_FALSE(Form().DXDraw1().FullScreen());
    EXPECT_TRUE(Form().DXTimer1().Enabled());
    Tick();
    EXPECT_EQ(Session().TicksRun(), ticks + 1);
}

INSTANTIATE_TEST_SUITE_P(
    ModeLists, FullScreenRefused,
    ::testing::Values(TRefusal{"NoModes", {}},
                      TRefusal{"OnlySmallerModes", {{320, 240, 16}, {640, 400, 16}, {600, 480, 16}}},
                      TRefusal{"NoSixteenBitMode", {{640, 480, 32}, {1024, 768, 32}, {640, 480, 8}}}),
    [](const ::testing::TestParamInfo<TRefusal>& info) { return info.param.Name; });

using WindowFullScreenSwitches = GameWindowTest;

TEST_F(WindowFullScreenSwitches, FiveHundredSwitchesLeaveNoGrowth) {
    TErrorRecorder errors;
    // One switch, its tick, and whatever the window deferred.
    auto toggle = [this] {
        Form().ToggleFullScreen();
        Tick();
        QCoreApplication::processEvents();
    };
    // The first round trips fill caches that stay; measure after them.
    for (int i = 0; i < 20; ++i) toggle();
    const long long ticks = Session().TicksRun();
    const long rssBefore = ResidentKb();
    const int fdsBefore = OpenDescriptors();
    ASSERT_GT(rssBefore, 0);
    ASSERT_GT(fdsBefore, 0);

    for (int i = 0; i < 500; ++i) toggle();

    EXPECT_TRUE(errors.Messages.empty()) << errors.Messages.front();
    EXPECT_EQ(Session().TicksRun(), ticks + 500) << "a switch left the game without frames";
    EXPECT_FALSE(Form().DXDraw1().FullScreen());
    EXPECT_TRUE(Form().DXDraw1().Initialized());
    EXPECT_EQ(OpenDescriptors(), fdsBefore) << "file descriptors before and after 500 switches";
    const long grownKb = ResidentKb() - rssBefore;
    std::printf("500 switches: resident memory %+ld kB, %d file descriptors before and after\n", grownKb, fdsBefore);
    if (kAddressSanitizer) return;  // quarantined memory grows by design; the leak checker decides there
    // The surfaces of one display start come to about 5 MB; the growth must
    // stay below that, which no leak of a start's surfaces does.
    EXPECT_LT(grownKb, 4096) << "resident memory grew by " << grownKb << " kB over 500 switches";
}

}  // namespace
}  // namespace plumora::test
