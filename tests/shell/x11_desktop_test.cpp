// The main window and the dialogs on an X server under a window manager
// (CTest runs this under openbox on Xvfb): where the pointer is first
// parked, the bounds every tick sees, a screen that shrinks under the game,
// and the decorations the dialogs ask the window manager for.
#include <gtest/gtest.h>

#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "event_loop.h"
#include "form_fixture.h"
#include "x11_screen_size.h"
#include "information_dialogs.h"

namespace plumora {
namespace {

using test::FormTest;
using test::RunEventsUntil;
using test::SetScreenSize;

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// A 32-bit property of a window, empty when it is not set.
std::vector<uint32_t> Property(WId window, const char* name) {
    xcb_connection_t* c = Connection();
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(strlen(name)), name), nullptr), &std::free);
    if (!atom || atom->atom == XCB_NONE) return {};
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, xcb_window_t(window), atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 32),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32) return {};
    const auto* words = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<uint32_t>(words, words + xcb_get_property_value_length(reply.get()) / 4);
}

xcb_atom_t AtomOf(const char* name) {
    xcb_connection_t* c = Connection();
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr), &std::free);
    return atom ? atom->atom : xcb_atom_t(XCB_NONE);
}

// Asks the window manager, as a pager would, to move the window's frame.
void AskWindowManagerToMove(WId window, QPoint frameCorner) {
    xcb_connection_t* c = Connection();
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window);
    message.type = AtomOf("_NET_MOVERESIZE_WINDOW");
    constexpr uint32_t kNorthWest = 1, kXGiven = 1u << 8, kYGiven = 1u << 9, kFromPager = 2u << 12;
    message.data.data32[0] = kNorthWest | kXGiven | kYGiven | kFromPager;
    message.data.data32[1] = uint32_t(frameCorner.x());
    message.data.data32[2] = uint32_t(frameCorner.y());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
}

// Tells the window manager through the Motif hints to draw all of the
// window's decorations or none.
void SetDecorations(WId window, bool all) {
    xcb_connection_t* c = Connection();
    const xcb_atom_t hints = AtomOf("_MOTIF_WM_HINTS");
    constexpr uint32_t kDecorationsGiven = 1u << 1, kAllDecorations = 1;
    const uint32_t value[5] = {kDecorationsGiven, 0, all ? kAllDecorations : 0, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window), hints, hints, 32, 5, value);
    xcb_flush(c);
}

class X11Desktop : public FormTest {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run on an X server";
        FormTest::SetUp();
    }
    // Shown, and framed by the window manager.
    void ShowFramed() {
        ShowActive();
        ASSERT_TRUE(RunEventsUntil([this] { return Form->frameGeometry() != Form->geometry(); }, 5000))
            << "the window manager put no frame around the window";
        test::RunEventsFor(200);
    }
    QRect Area() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

// The game parks the pointer while the window is made, before it is shown:
// the window has its place by then, so the pointer lands 40 and 30 pixels in
// from the lower right corner of the window's frame (to within the frame's
// border, which the window manager adds only later).
TEST_F(X11Desktop, ThePointerIsFirstParkedByTheWindowsLowerRightCorner) {
    Form.reset();
    QCursor::setPos(QGuiApplication::primaryScreen(), 1, 1);
    test::RunEventsFor(50);
    MakeForm();  // FormCreate parks the pointer on the real screen
    test::RunEventsFor(50);
    const QPoint parked = QCursor::pos();
    ShowFramed();
    const QRect frame = Form->frameGeometry();
    const QPoint want(frame.x() + frame.width() - 40, frame.y() + frame.height() - 30);
    EXPECT_LE(std::abs(parked.x() - want.x()), 2) << "parked at " << parked.x() << ", " << parked.y() << " instead of "
                                                 << want.x() << ", " << want.y();
    EXPECT_LE(std::abs(parked.y() - want.y()), 2) << "parked at " << parked.x() << ", " << parked.y() << " instead of "
                                                 << want.x() << ", " << want.y();
    EXPECT_TRUE(Area().contains(frame));
}

// The rules read the window's bounds every tick; the window keeps them from
// the events that change them. Under a window manager the frame also
// changes without any move or resize of the window: put back around a
// window that stays where it is, the widget's own copy of the frame does not
// even see it. Through moves by the program and by the window manager, full
// screen and back, a resize and the frame taken off and put back, every
// tick sees the bounds the window has then.
TEST_F(X11Desktop, EveryTickSeesTheBoundsTheWindowHasThen) {
    struct Step {
        const char* name;
        std::function<void(TForm1&)> act;
    };
    const Step steps[] = {
        {"moved by the program", [](TForm1& f) { f.move(f.pos() + QPoint(60, 40)); }},
        {"moved by the window manager",
         [](TForm1& f) { AskWindowManagerToMove(f.winId(), f.frameGeometry().topLeft() + QPoint(-30, 25)); }},
        {"full screen", [](TForm1& f) { f.ToggleFullScreen(); }},
        {"back in a window", [](TForm1& f) { f.ToggleFullScreen(); }},
        {"resized", [](TForm1& f) { f.resize(f.size() + QSize(3, 2)); }},
        {"frame taken off", [](TForm1& f) { SetDecorations(f.winId(), false); }},
        {"frame put back", [](TForm1& f) { SetDecorations(f.winId(), true); }},
    };
    ShowFramed();
    const char* step = "framed";
    int ticks = 0;
    std::vector<std::string> wrong;
    auto frame = Form->DXTimer1().OnTimer;
    Form->DXTimer1().OnTimer = [&](int lag) {
        ++ticks;
        const TRect seen = Form->WindowBounds(), now = test::WindowBoundsNow(*Form);
        if (seen != now && wrong.size() < 8)
            wrong.push_back(std::string(step) + ": " + test::Text(seen) + " instead of " + test::Text(now));
        frame(lag);
    };
    // Ticks between the events until `done` holds (or `ms` have passed).
    const auto tickUntil = [this](const std::function<bool()>& done, int ms) {
        return RunEventsUntil(
            [&] {
                Form->DXTimer1().Fire();
                return done();
            },
            ms);
    };
    tickUntil([] { return false; }, 200);
    for (const Step& s : steps) {
        step = s.name;
        const TRect before = test::WindowBoundsNow(*Form);
        s.act(*Form);
        EXPECT_TRUE(tickUntil([&] { return test::WindowBoundsNow(*Form) != before; }, 5000))
            << s.name << ": the bounds stayed " << test::Text(before);
        tickUntil([] { return false; }, 200);  // and what may follow
    }
    EXPECT_GT(ticks, 100);
    std::string seen;
    for (const std::string& w : wrong) seen += "\n  " + w;
    EXPECT_TRUE(wrong.empty()) << "ticks that saw other bounds:" << seen;
    EXPECT_TRUE(Errors.empty());
}

class ShrinkingScreen : public X11Desktop {
protected:
    void SetUp() override {
        X11Desktop::SetUp();
        Form->DXDraw1().OfferedModes = [] { return std::vector<TDisplayMode>{{640, 480, 16}}; };
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        ASSERT_GE(screen.width(), 1000) << "run on a large screen";
        Original_ = screen;
    }
    void TearDown() override {
        FormTest::TearDown();
        if (!Original_.isValid()) return;
        SetScreenSize(Original_.width(), Original_.height());
        RunEventsUntil([this] { return QGuiApplication::primaryScreen()->geometry().size() == Original_; }, 5000);
    }
    void Shrink() {
        ASSERT_TRUE(SetScreenSize(800, 600)) << "xrandr could not change the screen";
        ASSERT_TRUE(RunEventsUntil([] { return QGuiApplication::primaryScreen()->geometry().width() == 800; }, 5000));
    }
    // The frame inside the available area, within a few seconds.
    bool FitsSoon() {
        return RunEventsUntil([this] { return Area().contains(Form->frameGeometry()); }, 5000);
    }
    QSize Original_;
};

TEST_F(ShrinkingScreen, AWindowThatNoLongerFitsIsMovedInside) {
    ShowFramed();
    ASSERT_FALSE(QRect(0, 0, 800, 600).contains(Form->frameGeometry())) << "the test needs a window off 800 x 600";
    Shrink();
    EXPECT_TRUE(FitsSoon()) << "frame at " << Form->frameGeometry().x() << ", " << Form->frameGeometry().y();
}

// The screen shrinks while the game is in full screen: the return puts the
// stored placement back, and as that no longer fits, inside the screen.
TEST_F(ShrinkingScreen, TheReturnFromFullScreenPutsAPlacementThatNoLongerFitsInside) {
    ShowFramed();
    const QRect before = Form->frameGeometry();
    Form->ToggleFullScreen();
    ASSERT_TRUE(Form->DXDraw1().FullScreen());
    test::RunEventsFor(300);
    Shrink();
    test::RunEventsFor(300);
    Form->ToggleFullScreen();
    ASSERT_FALSE(Form->DXDraw1().FullScreen());
    EXPECT_TRUE(FitsSoon()) << "frame at " << Form->frameGeometry().x() << ", " << Form->frameGeometry().y()
                            << ", it was at " << before.x() << ", " << before.y();
}

// The screen shrank under the window, which was put inside: full screen and
// back put it back there, inside, not where it was before the screen shrank.
TEST_F(ShrinkingScreen, AfterTheScreenShrankFullScreenAndBackLeaveTheWindowInside) {
    ShowFramed();
    Shrink();
    ASSERT_TRUE(FitsSoon());
    for (int i = 0; i < 2; ++i) {
        Form->ToggleFullScreen();
        test::RunEventsFor(300);
    }
    ASSERT_FALSE(Form->DXDraw1().FullScreen());
    EXPECT_TRUE(FitsSoon()) << "frame at " << Form->frameGeometry().x() << ", " << Form->frameGeometry().y();
}

// A return from full screen on a screen that did not change puts the window
// back where it was, unmoved.
TEST_F(ShrinkingScreen, TheReturnFromFullScreenPutsAPlacementThatFitsBackAsItWas) {
    ShowFramed();
    const QRect before = Form->frameGeometry();
    Form->ToggleFullScreen();
    test::RunEventsFor(300);
    Form->ToggleFullScreen();
    ASSERT_TRUE(RunEventsUntil([&] { return Form->frameGeometry().topLeft() == before.topLeft(); }, 3000))
        << "frame at " << Form->frameGeometry().x() << ", " << Form->frameGeometry().y() << " instead of "
        << before.x() << ", " << before.y();
}

// The dialogs' border is a caption and nothing else: the window manager is
// told so, the decorations (border and title) and the functions (move only:
// no close, minimise, maximise or resize).
TEST_F(X11Desktop, TheDialogsAskForACaptionOnly) {
    TInformationDialogs dialogs(Form->DialogHost(), Form.get());
    constexpr uint32_t kFunctionsAndDecorations = 0x1 | 0x2, kMoveOnly = 0x4, kBorderAndTitle = 0x2 | 0x8;
    const QList<QDialog*> all = Form->findChildren<QDialog*>();
    ASSERT_EQ(all.size(), 3);
    for (QDialog* dialog : all) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        const std::vector<uint32_t> hints = Property(dialog->winId(), "_MOTIF_WM_HINTS");
        ASSERT_GE(hints.size(), 3u);
        EXPECT_EQ(hints[0] & kFunctionsAndDecorations, kFunctionsAndDecorations) << "flags " << hints[0];
        EXPECT_EQ(hints[1], kMoveOnly) << "functions";
        EXPECT_EQ(hints[2], kBorderAndTitle) << "decorations";
        dialog->hide();
        test::RunEventsFor(50);
    }
}

}  // namespace
}  // namespace plumora
