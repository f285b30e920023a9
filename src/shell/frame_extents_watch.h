#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <functional>

class QWidget;
struct xcb_connection_t;

namespace plumora {

// Tells when the window manager may have changed the frame around a
// top-level widget's window while the window itself stays where it is, which
// the toolkit tells the widget nothing of. On X11 the window manager then
// sets the window's _NET_FRAME_EXTENTS (a property change) and may tell the
// window its unchanged place (a configure notification); the toolkit reads
// the frame afresh after either. `changed` is called as either arrives,
// before the toolkit has looked at it: the frame can be read anew from then
// on. Elsewhere than on X11 nothing is ever reported (a Wayland window has
// no frame of the compositor's to know of). The watch ends with the object.
class TFrameExtentsWatch final : public QAbstractNativeEventFilter {
public:
    TFrameExtentsWatch(const QWidget& window, std::function<void()> changed);
    ~TFrameExtentsWatch() override;
    TFrameExtentsWatch(const TFrameExtentsWatch&) = delete;
    TFrameExtentsWatch& operator=(const TFrameExtentsWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    // The property's atom; asked for when the watch starts and read at the
    // first property change of the window (no round trip at start-up).
    uint32_t Atom();

    const QWidget& Window_;
    std::function<void()> Changed_;
    xcb_connection_t* Connection_ = nullptr;  // none elsewhere than on X11
    unsigned AtomRequest_ = 0;                // the pending request, 0 once answered
    uint32_t Atom_ = 0;
};

}  // namespace plumora
