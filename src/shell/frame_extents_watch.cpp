/*
 * Picks one window's configure and property notifications out of the raw xcb events that Qt hands
 * to an application-wide filter, and calls the callback for them. The constructor sends the atom
 * request without waiting for it and then installs the filter; without an xcb connection it does
 * neither, and the filter and destructor have nothing to do.
 */
#include "frame_extents_watch.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace plumora {

namespace {

constexpr char kFrameExtents[] = "_NET_FRAME_EXTENTS";

}  // namespace

TFrameExtentsWatch::TFrameExtentsWatch(const QWidget& window, std::function<void()> changed)
    : Window_(window), Changed_(std::move(changed)) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    Connection_ = x11->connection();
    // The length leaves out the closing zero: 18 characters. The 0 before it has the server create
    // the atom if it does not exist yet.
    AtomRequest_ = xcb_intern_atom(Connection_, 0, sizeof kFrameExtents - 1, kFrameExtents).sequence;
    qGuiApp->installNativeEventFilter(this);
}

TFrameExtentsWatch::~TFrameExtentsWatch() {
    // The filter takes itself off the application as it goes. An atom
    // nobody asked for yet is collected, so that its reply does not stay
    // queued on the connection.
    if (Connection_ && AtomRequest_ != 0) Atom();
}

uint32_t TFrameExtentsWatch::Atom() {
    if (AtomRequest_ != 0) {
        // Waits for the reply, which the caller must free. After a failure Atom_ stays 0 and the
        // request is not repeated.
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(Connection_, xcb_intern_atom_cookie_t{AtomRequest_}, nullptr), &std::free);
        AtomRequest_ = 0;
        if (reply) Atom_ = reply->atom;
    }
    return Atom_;
}

bool TFrameExtentsWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (!Connection_ || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client, as window managers do with configure
    // notifications; masked off, both kinds match.
    const uint8_t type = event->response_type & 0x7F;
    if (type != XCB_PROPERTY_NOTIFY && type != XCB_CONFIGURE_NOTIFY) return false;
    const QWindow* window = Window_.windowHandle();
    // winId() would create a platform window that does not exist yet, so the handle is checked
    // first.
    if (!window || !window->handle()) return false;
    const auto ours = xcb_window_t(window->winId());
    if (type == XCB_CONFIGURE_NOTIFY) {
        if (reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window == ours && Changed_) Changed_();
    } else {
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        // The window is compared first, so that other windows' property changes never wait for the
        // atom.
        if (notify->window == ours && notify->atom == Atom() && Atom() != XCB_ATOM_NONE && Changed_) Changed_();
    }
    return false;  // the toolkit reads the new frame as usual
}

}  // namespace plumora
