// The return from full screen on a desktop whose window manager draws a
// frame with a title bar (CTest runs this under openbox on Xvfb): the
// window comes back where it was, at the size it had, inside its frame, as
// the X server and the window manager see it, not only as the toolkit
// remembers it.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "event_loop.h"
#include "form_fixture.h"

namespace plumora {
namespace {

using test::FormTest;
using test::RunEventsFor;
using test::RunEventsUntil;

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The frame the window manager says it put around the window: left, right,
// top and bottom (empty when there is none).
std::vector<uint32_t> FrameExtentsOf(WId window) {
    xcb_connection_t* c = Connection();
    const char* name = "_NET_FRAME_EXTENTS";
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(std::strlen(name)), name), nullptr), &std::free);
    if (!atom || atom->atom == XCB_NONE) return {};
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, xcb_window_t(window), atom->atom, XCB_ATOM_CARDINAL, 0, 4),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16) return {};
    const auto* words = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<uint32_t>(words, words + 4);
}

// Where the window's client area lies on the screen and how large it is,
// asked of the X server.
QRect ServerGeometry(WId window) {
    xcb_connection_t* c = Connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> size(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, xcb_window_t(window)), nullptr), &std::free);
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> at(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, xcb_window_t(window), root, 0, 0), nullptr),
        &std::free);
    if (!size || !at) return {};
    return QRect(at->dst_x, at->dst_y, size->width, size->height);
}

std::ostream& operator<<(std::ostream& os, const QRect& r) {
    return os << r.x() << ", " << r.y() << " " << r.width() << " x " << r.height();
}

// Where the window is, by the toolkit and by the server.
struct TPlace {
    QRect Frame;   // the toolkit's frame geometry
    QRect Client;  // the toolkit's geometry
    QRect Server;  // the X server's
    friend bool operator==(const TPlace&, const TPlace&) = default;
};

std::ostream& operator<<(std::ostream& os, const TPlace& p) {
    return os << "frame " << p.Frame << ", client " << p.Client << ", on the server " << p.Server;
}

class X11FullScreenReturn : public FormTest {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run on an X server";
        FormTest::SetUp();
        ShowActive();
        ASSERT_TRUE(RunEventsUntil([this] { return Framed(); }, 5000)) << "the window manager put no frame around the window";
        ASSERT_TRUE(Settled()) << "the window did not come to rest: " << Now();
    }

    TPlace Now() const { return {Form->frameGeometry(), Form->geometry(), ServerGeometry(Form->winId())}; }

    // A frame with a title bar, as the window manager reports it and as the
    // toolkit sees it.
    bool Framed() const {
        const std::vector<uint32_t> extents = FrameExtentsOf(Form->winId());
        return extents.size() == 4 && extents[2] > extents[3] && Form->frameGeometry() != Form->geometry();
    }

    // The window stays as it is for a moment (the window manager's replies
    // and the toolkit's events have come); true when it did within 5 s.
    bool Settled() {
        TPlace last = Now();
        return RunEventsUntil(
            [&] {
                RunEventsFor(150);
                const TPlace now = Now();
                const bool still = now == last;
                last = now;
                return still;
            },
            5000);
    }

    // Full screen, then back in the window.
    void ThereAndBack() {
        Form->ToggleFullScreen();
        ASSERT_TRUE(Form->DXDraw1().FullScreen());
        ASSERT_TRUE(RunEventsUntil([this] { return Form->isFullScreen() && Form->geometry() == Form->screen()->geometry(); }, 5000))
            << "the window did not cover the screen: " << Now();
        Form->ToggleFullScreen();
        ASSERT_FALSE(Form->DXDraw1().FullScreen());
    }

    // Back where it was, at its size, framed: waited for (the window manager
    // takes a moment), then each part checked for the failure message.
    void ExpectBackAs(const TPlace& before) {
        RunEventsUntil([&] { return Now().Client == before.Client && Now().Server == before.Server && Framed(); }, 5000);
        Settled();
        const TPlace after = Now();
        EXPECT_EQ(after.Frame.topLeft(), before.Frame.topLeft()) << "the frame's place: now " << after << "; before " << before;
        // (The frame itself may differ a little: a sizeable one can have
        // handles that the fixed one before the first switch had not.)
        EXPECT_EQ(after.Client, before.Client) << "the window's place and size: now " << after << "; before " << before;
        EXPECT_EQ(after.Server, before.Server) << "the window on the X server: now " << after << "; before " << before;
        EXPECT_TRUE(Framed()) << "no frame with a title bar around the window: " << after;
        EXPECT_FALSE(Form->isFullScreen());
    }
};

TEST_F(X11FullScreenReturn, TheWindowComesBackToItsPlaceAndSizeInItsFrame) {
    struct TCase {
        const char* Why;
        std::function<void(TForm1&)> Before;  // what is done to the window first
        int Rounds;
    };
    const TCase cases[] = {
        {"from where it was put at the start", [](TForm1&) {}, 1},
        {"after the program moved it", [](TForm1& f) { f.move(f.frameGeometry().topLeft() + QPoint(-90, 55)); }, 1},
        {"twice there and back", [](TForm1&) {}, 2},
        // Back in the window its frame is a sizeable one.
        {"after it was made larger", [](TForm1& f) { f.resize(f.size() + QSize(8, 6)); }, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Why);
        c.Before(*Form);
        ASSERT_TRUE(Settled()) << Now();
        const TPlace before = Now();
        ASSERT_TRUE(Framed()) << before;
        for (int round = 0; round < c.Rounds; ++round) {
            SCOPED_TRACE(round + 1);
            ThereAndBack();
            ExpectBackAs(before);
        }
        EXPECT_TRUE(Errors.empty());
    }
}

}  // namespace
}  // namespace plumora
