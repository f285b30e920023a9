#include "shell/x11_frame_putter.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace plumora {

namespace {

constexpr uint8_t kDepth = 24;
constexpr size_t kPutImageHeaderBytes = 24;

// The visual `id` when it is 24-bit TrueColor laid out as 0x00RRGGBB.
bool IsPlainRgbVisual(const xcb_setup_t* setup, xcb_visualid_t id) {
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens)) {
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem; xcb_depth_next(&depths)) {
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals)) {
                const xcb_visualtype_t* v = visuals.data;
                if (v->visual_id != id) continue;
                return depths.data->depth == kDepth && v->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                       v->red_mask == 0xFF0000u && v->green_mask == 0x00FF00u && v->blue_mask == 0x0000FFu;
            }
        }
    }
    return false;
}

// Depth-24 images travel as 32-bit little-endian words.
bool HasPlainPixelFormat(const xcb_setup_t* setup) {
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats))
        if (formats.data->depth == kDepth) return formats.data->bits_per_pixel == 32 && formats.data->scanline_pad == 32;
    return false;
}

}  // namespace

struct TX11FramePutter::TImpl {
    xcb_connection_t* Connection = nullptr;
    size_t RequestBytes = 0;  // the largest request the server takes
    xcb_gcontext_t Gc = 0;    // draws black; no exposure events

    void FreeGc() {
        if (Gc) xcb_free_gc(Connection, Gc);
        Gc = 0;
    }
};

std::unique_ptr<TX11FramePutter> TX11FramePutter::ForApplication() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || xcb_connection_has_error(connection)) return nullptr;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    if (!setup || !HasPlainPixelFormat(setup)) return nullptr;
    auto impl = std::make_unique<TImpl>();
    impl->Connection = connection;
    impl->RequestBytes = size_t(xcb_get_maximum_request_length(connection)) * 4;
    return std::unique_ptr<TX11FramePutter>(new TX11FramePutter(std::move(impl)));
}

TX11FramePutter::TX11FramePutter(std::unique_ptr<TImpl> impl) : Impl_(std::move(impl)) {}

TX11FramePutter::~TX11FramePutter() {
    Impl_->FreeGc();
    xcb_flush(Impl_->Connection);
}

bool TX11FramePutter::Aim(WId window) {
    if (window == Window_ && Impl_->Gc) return true;
    Impl_->FreeGc();
    Window_ = window;
    xcb_connection_t* c = Impl_->Connection;
    const auto id = xcb_window_t(window);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
    const bool plain = attributes && IsPlainRgbVisual(xcb_get_setup(c), attributes->visual);
    std::free(attributes);
    if (!plain) return false;
    Impl_->Gc = xcb_generate_id(c);
    const uint32_t values[] = {0 /* foreground: black */, 0 /* no graphics exposures */};
    xcb_create_gc(c, Impl_->Gc, id, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, values);
    return true;
}

void TX11FramePutter::Put(const uint32_t* pixels, const QRect& rect) {
    if (!Impl_->Gc || rect.isEmpty()) return;
    const size_t rowBytes = size_t(rect.width()) * sizeof(uint32_t);
    if (Impl_->RequestBytes <= kPutImageHeaderBytes + rowBytes) return;  // a row wider than any request
    const int rowsPerRequest = int((Impl_->RequestBytes - kPutImageHeaderBytes) / rowBytes);
    for (int done = 0; done < rect.height();) {
        const int rows = std::min(rowsPerRequest, rect.height() - done);
        xcb_put_image(Impl_->Connection, XCB_IMAGE_FORMAT_Z_PIXMAP, xcb_window_t(Window_), Impl_->Gc,
                      uint16_t(rect.width()), uint16_t(rows), int16_t(rect.left()), int16_t(rect.top() + done), 0,
                      kDepth, uint32_t(rowBytes * size_t(rows)),
                      reinterpret_cast<const uint8_t*>(pixels + size_t(done) * size_t(rect.width())));
        done += rows;
    }
}

void TX11FramePutter::FillBlack(const QRect& rect) {
    if (!Impl_->Gc || rect.isEmpty()) return;
    const xcb_rectangle_t r{int16_t(rect.left()), int16_t(rect.top()), uint16_t(rect.width()),
                            uint16_t(rect.height())};
    xcb_poly_fill_rectangle(Impl_->Connection, xcb_window_t(Window_), Impl_->Gc, 1, &r);
}

void TX11FramePutter::Flush() { xcb_flush(Impl_->Connection); }

}  // namespace plumora
