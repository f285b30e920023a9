#include "x11_frame_putter.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <sys/socket.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "shared_memory.h"

namespace plumora {

namespace {

constexpr uint8_t kDepth = 24;
constexpr size_t kPutImageHeaderBytes = 24;
// Parts start on cache lines within the putter's shared block.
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

// Whether the connection is a local socket, which alone carries descriptors
// (over a network, as ssh's forwarding is, sending one would break it).
bool IsLocalConnection(xcb_connection_t* c) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    return getsockname(xcb_get_file_descriptor(c), reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
           address.ss_family == AF_UNIX;
}

// Whether the server maps memory handed over as a descriptor (MIT-SHM 1.2
// on a local connection).
bool TakesSharedMemoryFiles(xcb_connection_t* c) {
    if (!IsLocalConnection(c)) return false;
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
    if (!shm || !shm->present) return false;
    xcb_shm_query_version_reply_t* version = xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr);
    const bool files = version && (version->major_version > 1 || version->minor_version >= 2);
    std::free(version);
    return files;
}

}  // namespace

struct TX11FramePutter::TImpl {
    xcb_connection_t* Connection = nullptr;
    size_t RequestBytes = 0;  // the largest request the server takes
    xcb_gcontext_t Gc = 0;    // draws black; no exposure events
    std::vector<uint32_t> Packed;  // pixels on their way into requests

    // Shared memory. Before memory that the server reads is written again,
    // the server must have read it: a request with a reply, sent after the
    // parts, says so (its reply has long come by the next frame, so waiting
    // for it costs nothing).
    bool SharedUsable = false;
    bool SharedPutPending = false;  // parts put since the last fence
    bool FenceOut = false;
    xcb_get_input_focus_cookie_t Fence{};
    // The putter's own block: a frame's parts lie one after another in it.
    std::unique_ptr<TSharedMemory> Own;
    xcb_shm_seg_t OwnSegment = 0;
    size_t OwnUsed = 0;  // by this frame's parts
    // Memory put from where it lies (the back surface's blocks), as the
    // server has it.
    uint64_t SourceSerial = 0;
    xcb_shm_seg_t SourceSegment = 0;

    // The server maps the memory files itself: the client's memory may go
    // before it has read them.
    ~TImpl() {
        FreeGc();
        Detach(OwnSegment);
        Detach(SourceSegment);
        if (Connection) xcb_flush(Connection);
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

    // Has the server map `memory`; false when it cannot.
    bool Attach(const TSharedMemory& memory, xcb_shm_seg_t& segment) {
        const int handle = memory.NewHandle();
        if (handle < 0) return false;
        const xcb_shm_seg_t id = xcb_generate_id(Connection);
        // The request takes the descriptor along and closes it.
        xcb_generic_error_t* error =
            xcb_request_check(Connection, xcb_shm_attach_fd_checked(Connection, id, handle, 1 /* read only */));
        if (error) {
            std::free(error);
            return false;
        }
        segment = id;
        return true;
    }

    // The server lets go once it has done the requests sent before.
    void Detach(xcb_shm_seg_t& segment) {
        if (segment && Connection) xcb_shm_detach(Connection, segment);
        segment = 0;
    }

    // Room for a part of `bytes` in the own block; null when the server
    // cannot have one (shared memory is then given up for good).
    uint8_t* OwnPart(size_t bytes) {
        if (OwnUsed == 0) WaitForServer();  // the frame's first: the last parts are read
        const size_t start = (OwnUsed + kPartAlignment - 1) / kPartAlignment * kPartAlignment;
        if (!Own || start + bytes > Own->Size()) {
            // Too small: a larger block. The server keeps its mapping of
            // the old one until it has done the parts put from it.
            const size_t size = std::max(bytes, Own ? Own->Size() * 2 : bytes);
            Detach(OwnSegment);
            Own.reset();
            auto larger = std::make_unique<TSharedMemory>(size);
            if (!Attach(*larger, OwnSegment)) {
                SharedUsable = false;
                return nullptr;
            }
            Own = std::move(larger);
            OwnUsed = bytes;
            return Own->Data();
        }
        OwnUsed = start + bytes;
        return Own->Data() + start;
    }

    bool InOwn(const uint32_t* pixels) const {
        const auto* p = reinterpret_cast<const uint8_t*>(pixels);
        return Own && p >= Own->Data() && p < Own->Data() + Own->Size();
    }

    // Core requests, as many as the rows need: `pixels` holds rect's rows
    // without gaps.
    void PutInRequests(xcb_drawable_t drawable, const uint32_t* pixels, const QRect& rect) {
        const size_t rowBytes = size_t(rect.width()) * sizeof(uint32_t);
        if (RequestBytes <= kPutImageHeaderBytes + rowBytes) return;  // a row wider than any request
        const int rowsPerRequest = int((RequestBytes - kPutImageHeaderBytes) / rowBytes);
        for (int done = 0; done < rect.height();) {
            const int rows = std::min(rowsPerRequest, rect.height() - done);
            xcb_put_image(Connection, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, Gc, uint16_t(rect.width()), uint16_t(rows),
                          int16_t(rect.left()), int16_t(rect.top() + done), 0, kDepth,
                          uint32_t(rowBytes * size_t(rows)),
                          reinterpret_cast<const uint8_t*>(pixels + size_t(done) * size_t(rect.width())));
            done += rows;
        }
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
    impl->SharedUsable = TakesSharedMemoryFiles(connection);
    return std::unique_ptr<TX11FramePutter>(new TX11FramePutter(std::move(impl)));
}

TX11FramePutter::TX11FramePutter(std::unique_ptr<TImpl> impl) : Impl_(std::move(impl)) {}

// The implementation's end makes the server let go of the shared blocks.
TX11FramePutter::~TX11FramePutter() = default;

bool TX11FramePutter::UseWindow(WId window) {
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

bool TX11FramePutter::SharesMemory() const { return Impl_->SharedUsable; }

xcb_connection_t* TX11FramePutter::Connection() const { return Impl_->Connection; }

void TX11FramePutter::StartFrame() { Impl_->WaitForServer(); }

bool TX11FramePutter::PutShared(const TSharedMemory& memory, size_t offset, int pitch, int rows, const QRect& from,
                                QPoint to, uint32_t into) {
    if (!Impl_->SharedUsable) return false;
    if (memory.Serial() != Impl_->SourceSerial) {
        Impl_->Detach(Impl_->SourceSegment);
        Impl_->SourceSerial = memory.Serial();
        if (!Impl_->Attach(memory, Impl_->SourceSegment)) return false;
    }
    if (!Impl_->SourceSegment) return false;  // refused before
    if (!Impl_->Gc || from.isEmpty()) return true;
    xcb_shm_put_image(Impl_->Connection, into ? into : xcb_drawable_t(Window_), Impl_->Gc, uint16_t(pitch / 4),
                      uint16_t(rows), uint16_t(from.left()), uint16_t(from.top()), uint16_t(from.width()),
                      uint16_t(from.height()), int16_t(to.x()), int16_t(to.y()), kDepth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0,
                      Impl_->SourceSegment, uint32_t(offset));
    Impl_->SharedPutPending = true;
    return true;
}

void TX11FramePutter::ForgetShared() {
    Impl_->Detach(Impl_->SourceSegment);
    Impl_->SourceSerial = 0;
}

void TX11FramePutter::PutCopied(const QImage& image, const QRect& from, QPoint to, uint32_t into) {
    if (!Impl_->Gc || from.isEmpty()) return;
    // The rows of the part, without the rest of each image row.
    std::vector<uint32_t>& packed = Impl_->Packed;
    packed.resize(size_t(from.width()) * size_t(from.height()));
    const size_t rowBytes = size_t(from.width()) * sizeof(uint32_t);
    for (int y = 0; y < from.height(); ++y)
        std::memcpy(packed.data() + size_t(y) * size_t(from.width()),
                    reinterpret_cast<const uint32_t*>(image.constScanLine(from.top() + y)) + from.left(), rowBytes);
    Impl_->PutInRequests(into ? into : xcb_drawable_t(Window_), packed.data(), QRect(to, from.size()));
}

uint32_t* TX11FramePutter::PartPixels(QSize size) {
    const size_t words = size_t(std::max(size.width(), 0)) * size_t(std::max(size.height(), 0));
    if (Impl_->SharedUsable)
        if (uint8_t* shared = Impl_->OwnPart(words * sizeof(uint32_t))) return reinterpret_cast<uint32_t*>(shared);
    if (Impl_->Packed.size() < words) Impl_->Packed.resize(words);
    return Impl_->Packed.data();
}

void TX11FramePutter::PutPart(const uint32_t* pixels, const QRect& rect) {
    if (!Impl_->Gc || rect.isEmpty()) return;
    if (Impl_->InOwn(pixels)) {
        const auto w = uint16_t(rect.width()), h = uint16_t(rect.height());
        xcb_shm_put_image(Impl_->Connection, xcb_window_t(Window_), Impl_->Gc, w, h, 0, 0, w, h, int16_t(rect.left()),
                          int16_t(rect.top()), kDepth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, Impl_->OwnSegment,
                          uint32_t(reinterpret_cast<const uint8_t*>(pixels) - Impl_->Own->Data()));
        Impl_->SharedPutPending = true;
        return;
    }
    Impl_->PutInRequests(xcb_window_t(Window_), pixels, rect);
}

void TX11FramePutter::FillBlack(const QRect& rect) {
    if (!Impl_->Gc || rect.isEmpty()) return;
    const xcb_rectangle_t r{int16_t(rect.left()), int16_t(rect.top()), uint16_t(rect.width()),
                            uint16_t(rect.height())};
    xcb_poly_fill_rectangle(Impl_->Connection, xcb_window_t(Window_), Impl_->Gc, 1, &r);
}

void TX11FramePutter::Send() { xcb_flush(Impl_->Connection); }

void TX11FramePutter::Flush() {
    if (Impl_->SharedPutPending) Impl_->SendFence();
    Impl_->OwnUsed = 0;
    xcb_flush(Impl_->Connection);
}

}  // namespace plumora
