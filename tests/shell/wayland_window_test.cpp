// The main window as a native Wayland client (CTest runs this under a
// headless weston): what the compositor shows is taken with its screenshot
// tool. The picture must be there, whole and opaque, at the start, in full
// screen, back in the window and after the window was hidden and shown
// again; and the title bar, which the toolkit draws itself on Wayland, must
// show the paused caption while the game stands still.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

#include "event_loop.h"
#include "form_fixture.h"
#include "dxdraw_view.h"

namespace plumora {
namespace {

using test::FormTest;

// The compositor's whole output, as its screenshot tool writes it.
QImage Screenshot() {
    QTemporaryDir dir;
    QProcess shooter;
    shooter.setWorkingDirectory(dir.path());
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForFinished(10000)) return {};
    const QStringList files = QDir(dir.path()).entryList({QStringLiteral("*.png")});
    if (files.isEmpty()) return {};
    return QImage(QDir(dir.path()).filePath(files.first())).convertToFormat(QImage::Format_ARGB32);
}

int SeeThroughPixels(const QImage& shot) {
    int count = 0;
    for (int y = 0; y < shot.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x) count += qAlpha(row[x]) == 0;
    }
    return count;
}

// Whether a row of the frame appears, pixel for pixel, somewhere on the screen.
bool ShowsRow(const QImage& shot, const QImage& frame, int frameRow) {
    const auto* want = reinterpret_cast<const uint32_t*>(frame.constScanLine(frameRow));
    const int width = frame.width();
    for (int y = 0; y < shot.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = 0; x + width <= shot.width(); ++x) {
            int i = 0;
            while (i < width && (row[x + i] & 0xFFFFFFu) == (want[i] & 0xFFFFFFu)) ++i;
            if (i == width) return true;
        }
    }
    return false;
}

class WaylandWindow : public FormTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) << "run under weston";
        FormTest::SetUp();
        Form->DXDraw1().OfferedModes = [] { return std::vector<TDisplayMode>{{640, 480, 16}}; };
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }
    // A few frames, each given the time to reach the compositor.
    void RunFrames() {
        for (int i = 0; i < 10; ++i) {
            Form->DXTimer1().Fire();
            test::RunEventsFor(20);
        }
        test::RunEventsFor(200);
    }
};

TEST_F(WaylandWindow, ThePictureIsWholeAndOpaqueThroughModeChangesAndReshowing) {
    struct Step {
        const char* name;
        void (*act)(TForm1&);
        bool windowed;
    };
    const Step steps[] = {
        {"at the start", [](TForm1&) {}, true},
        {"in full screen", [](TForm1& f) { f.ToggleFullScreen(); }, false},
        {"back in the window", [](TForm1& f) { f.ToggleFullScreen(); }, true},
        {"hidden and shown again",
         [](TForm1& f) {
             f.hide();
             test::RunEventsFor(300);
             f.show();
         },
         true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act(*Form);
        test::RunEventsFor(300);
        RunFrames();
        const QImage shot = Screenshot();
        ASSERT_FALSE(shot.isNull()) << "no screenshot";
        EXPECT_EQ(SeeThroughPixels(shot), 0) << "the picture shows see-through pixels";
        if (step.windowed) {
            const QImage& frame = Form->DXDrawView().Frame();
            ASSERT_FALSE(frame.isNull());
            for (const int row : {0, frame.height() / 2, frame.height() - 1})
                EXPECT_TRUE(ShowsRow(shot, frame, row)) << "frame row " << row << " is not on the screen";
        }
    }
}

// The caption changes while no frame runs: the title bar shows it all the
// same (nothing else on the screen changes meanwhile).
TEST_F(WaylandWindow, TheTitleBarShowsThePausedCaption) {
    RunFrames();
    const QImage before = Screenshot();
    Form->TogglePause();
    ASSERT_FALSE(Form->DXTimer1().Enabled());
    test::RunEventsFor(500);
    const QImage after = Screenshot();
    ASSERT_EQ(before.size(), after.size());
    // Below the shell's panel, where the clock may change.
    int changed = 0;
    for (int y = 40; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) changed += before.pixel(x, y) != after.pixel(x, y);
    EXPECT_GT(changed, 100) << "the title bar still shows the old caption";
}

}  // namespace
}  // namespace plumora
