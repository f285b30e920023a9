#include "x11_frame_putter.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace plumora {

namespace {

constexpr uint8_t kDepth = 24;
constexpr size_t kPutImageHeaderBytes = 24;
// Parts of this size and more go through shared memory.
constexpr size_t kSharedFromBytes = 256 * 1024;
// Parts start on cache lines within the shared block.
constexpr size_t kPartAlignment = 64;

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
    std::vector<uint32_t> Small;  // a small part on its way into a request

    // The shared block: this frame's large parts lie one after another in
    // it. Before it is written again, the server must have read the last
    // frame's: a request with a reply sent after them says so (its reply
    // has long come by the next frame, so waiting for it costs nothing).
    bool SharedUsable = false;  // the server has the extension and can reach our memory
    xcb_shm_seg_t Segment = 0;
    uint8_t* Shared = nullptr;
    size_t SharedBytes = 0;
    size_t SharedUsed = 0;         // by this frame's parts
    bool SharedPutPending = false;  // parts put this frame, not yet fenced
    bool FenceOut = false;
    xcb_get_input_focus_cookie_t Fence{};

    ~TImpl() {
        FreeGc();
        ReleaseShared();
    }

    void FreeGc() {
        if (Gc) xcb_free_gc(Connection, Gc);
        Gc = 0;
    }

    // Returns once the server has read every part put so far.
    void WaitForServer() {
        if (SharedPutPending) SendFence();
        if (!FenceOut) return;
        std::free(xcb_get_input_focus_reply(Connection, Fence, nullptr));
        FenceOut = false;
    }

    void SendFence() {
        if (FenceOut) std::free(xcb_get_input_focus_reply(Connection, Fence, nullptr));
        Fence = xcb_get_input_focus(Connection);
        FenceOut = true;
        SharedPutPending = false;
    }

    void ReleaseShared() {
        if (!Shared) return;
        WaitForServer();
        xcb_shm_detach(Connection, Segment);
        xcb_flush(Connection);
        shmdt(Shared);
        Shared = nullptr;
        SharedBytes = SharedUsed = 0;
    }

    // A shared block of at least `bytes`; false (and shared memory given up
    // for good) when the server cannot attach it, as a remote one cannot.
    bool Reserve(size_t bytes) {
        ReleaseShared();
        const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (id < 0) return SharedUsable = false;
        void* address = shmat(id, nullptr, 0);
        if (address == reinterpret_cast<void*>(-1)) {
            shmctl(id, IPC_RMID, nullptr);
            return SharedUsable = false;
        }
        const xcb_shm_seg_t segment = xcb_generate_id(Connection);
        xcb_generic_error_t* error =
            xcb_request_check(Connection, xcb_shm_attach_checked(Connection, segment, uint32_t(id), 1));
        shmctl(id, IPC_RMID, nullptr);  // freed once both sides have let go
        if (error) {
            std::free(error);
            shmdt(address);
            return SharedUsable = false;
        }
        Segment = segment;
        Shared = static_cast<uint8_t*>(address);
        SharedBytes = bytes;
        SharedUsed = 0;
        return true;
    }

    uint32_t* SharedPart(size_t bytes) {
        if (SharedUsed == 0) WaitForServer();  // the frame's first: last frame's parts are read
        const size_t start = (SharedUsed + kPartAlignment - 1) / kPartAlignment * kPartAlignment;
        if (start + bytes > SharedBytes) {
            // Too small: a larger block, once the server is done with this one.
            if (!Reserve(std::max(bytes, SharedBytes * 2))) return nullptr;
            SharedUsed = bytes;
            return reinterpret_cast<uint32_t*>(Shared);
        }
        SharedUsed = start + bytes;
        return reinterpret_cast<uint32_t*>(Shared + start);
    }

    bool InShared(const uint32_t* pixels) const {
        const auto* p = reinterpret_cast<const uint8_t*>(pixels);
        return Shared && p >= Shared && p < Shared + SharedBytes;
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
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
    impl->SharedUsable = shm && shm->present;
    return std::unique_ptr<TX11FramePutter>(new TX11FramePutter(std::move(impl)));
}

TX11FramePutter::TX11FramePutter(std::unique_ptr<TImpl> impl) : Impl_(std::move(impl)) {}

// The implementation's end makes the server let go of the shared block.
TX11FramePutter::~TX11FramePutter() = default;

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

uint32_t* TX11FramePutter::Pixels(QSize size) {
    const size_t words = size_t(std::max(size.width(), 0)) * size_t(std::max(size.height(), 0));
    if (Impl_->SharedUsable && words * sizeof(uint32_t) >= kSharedFromBytes)
        if (uint32_t* shared = Impl_->SharedPart(words * sizeof(uint32_t))) return shared;
    if (Impl_->Small.size() < words) Impl_->Small.resize(words);
    return Impl_->Small.data();
}

void TX11FramePutter::Put(const uint32_t* pixels, const QRect& rect) {
    if (!Impl_->Gc || rect.isEmpty()) return;
    if (Impl_->InShared(pixels)) {
        const auto w = uint16_t(rect.width()), h = uint16_t(rect.height());
        xcb_shm_put_image(Impl_->Connection, xcb_window_t(Window_), Impl_->Gc, w, h, 0, 0, w, h, int16_t(rect.left()),
                          int16_t(rect.top()), kDepth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, Impl_->Segment,
                          uint32_t(reinterpret_cast<const uint8_t*>(pixels) - Impl_->Shared));
        Impl_->SharedPutPending = true;
        return;
    }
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

void TX11FramePutter::Flush() {
    if (Impl_->SharedPutPending) Impl_->SendFence();
    Impl_->SharedUsed = 0;
    xcb_flush(Impl_->Connection);
}

}  // namespace plumora
