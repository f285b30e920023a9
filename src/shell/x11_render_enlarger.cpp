/*
 * Has the X server enlarge a frame by a whole factor through RENDER, so that only the frame's own
 * pixels need to reach the server. ForConnection gives an enlarger only where transforms, the
 * nearest filter and the picture formats are to be had. UseWindow then ties it to a window, Staged
 * returns a pixmap for the caller to put frame pixels into, and Show composites a part of that
 * pixmap onto the window; they depend on each other in that order. Pixmap and picture stay on the
 * server between frames, until the frame's size or the window changes. Staged and Show wait for no
 * reply and leave flushing to the caller.
 */
#include "x11_render_enlarger.h"

#include <xcb/render.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace plumora {

namespace {

constexpr uint8_t kDepth = 24;
constexpr char kNearest[] = "nearest";

template <typename T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

// The caller owns xcb replies and errors, which come from malloc; a null one is simply held and
// never freed.
template <typename T>
TReply<T> Owned(T* reply) {
    return TReply<T>(reply, &std::free);
}

// RENDER 0.6 or later: pictures take transforms and filters.
bool HasTransformsAndFilters(xcb_connection_t* c) {
    // This reply belongs to xcb's cache and must not be freed, hence no Owned here.
    const xcb_query_extension_reply_t* render = xcb_get_extension_data(c, &xcb_render_id);
    if (!render || !render->present) return false;
    auto version = Owned(xcb_render_query_version_reply(c, xcb_render_query_version(c, 0, 11), nullptr));
    return version && (version->major_version > 0 || version->minor_version >= 6);
}

// Whether pictures on `drawable`'s screen take the "nearest" filter.
bool HasNearestFilter(xcb_connection_t* c, xcb_drawable_t drawable) {
    auto filters = Owned(xcb_render_query_filters_reply(c, xcb_render_query_filters(c, drawable), nullptr));
    if (!filters) return false;
    for (auto names = xcb_render_query_filters_filters_iterator(filters.get()); names.rem; xcb_str_next(&names)) {
        const int length = xcb_str_name_length(names.data);
        // The names are counted, not null-terminated, so the length (7) is compared before the
        // bytes.
        if (length == int(sizeof kNearest) - 1 && std::memcmp(xcb_str_name(names.data), kNearest, size_t(length)) == 0)
            return true;
    }
    return false;
}

// The picture format RENDER gives `visual`; 0 when none.
xcb_render_pictformat_t FormatOfVisual(const xcb_render_query_pict_formats_reply_t* formats, xcb_visualid_t visual) {
    for (auto screens = xcb_render_query_pict_formats_screens_iterator(formats); screens.rem;
         xcb_render_pictscreen_next(&screens))
        for (auto depths = xcb_render_pictscreen_depths_iterator(screens.data); depths.rem;
             xcb_render_pictdepth_next(&depths))
            for (auto visuals = xcb_render_pictdepth_visuals_iterator(depths.data); visuals.rem;
                 xcb_render_pictvisual_next(&visuals))
                if (visuals.data->visual == visual) return visuals.data->format;
    return 0;
}

}  // namespace

struct TX11RenderEnlarger::TImpl {
    xcb_connection_t* Connection = nullptr;
    TReply<xcb_render_query_pict_formats_reply_t> Formats{nullptr, &std::free};
    xcb_window_t Window = 0;
    xcb_render_pictformat_t Format = 0;  // of the window's visual, depth 24
    xcb_render_picture_t WindowPicture = 0;
    // The frame at its own size, and its picture with the enlarging
    // transform and the nearest filter.
    xcb_pixmap_t Pixmap = 0;
    xcb_render_picture_t FramePicture = 0;
    // Invalid while there is no pixmap, so it equals no frame that Staged accepts.
    QSize FrameSize;
    // 0 while the picture has no transform set: a new picture needs SetFactor even at the old
    // factor.
    int Factor = 0;

    // Sends requests, so the connection must still be open.
    ~TImpl() {
        FreeFrame();
        FreeWindowPicture();
    }

    void FreeFrame() {
        if (FramePicture) xcb_render_free_picture(Connection, FramePicture);
        if (Pixmap) xcb_free_pixmap(Connection, Pixmap);
        FramePicture = 0;
        Pixmap = 0;
        FrameSize = QSize();
        Factor = 0;
    }

    void FreeWindowPicture() {
        if (WindowPicture) xcb_render_free_picture(Connection, WindowPicture);
        WindowPicture = 0;
    }

    // A pure scale by `factor`: the transform maps the window's pixels to
    // the frame's, so it holds 1 / factor (16.16 fixed point; a third is
    // a hair under, which moves no sample (x + 0.5) / 3 across a pixel's edge).
    void SetFactor(int factor) {
        // With factor 3 this is 21845: window pixel 5 samples at 5.5 * 21845 / 65536 = 1.83, frame
        // pixel 1. Staged has already turned away factors below 1.
        const auto scale = xcb_render_fixed_t((1 << 16) / factor);
        const xcb_render_transform_t transform{scale, 0, 0, 0, scale, 0, 0, 0, 1 << 16};
        xcb_render_set_picture_transform(Connection, FramePicture, transform);
        Factor = factor;
    }
};

std::unique_ptr<TX11RenderEnlarger> TX11RenderEnlarger::ForConnection(xcb_connection_t* connection) {
    // Being set is enough, whatever the value; the presenter then enlarges on the client.
    if (std::getenv("PLUMORA_ENLARGE_ON_CLIENT")) return nullptr;
    if (!connection || xcb_connection_has_error(connection) || !HasTransformsAndFilters(connection)) return nullptr;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen || !HasNearestFilter(connection, screen->root)) return nullptr;
    auto impl = std::make_unique<TImpl>();
    impl->Connection = connection;
    impl->Formats =
        Owned(xcb_render_query_pict_formats_reply(connection, xcb_render_query_pict_formats(connection), nullptr));
    if (!impl->Formats) return nullptr;
    return std::unique_ptr<TX11RenderEnlarger>(new TX11RenderEnlarger(std::move(impl)));
}

TX11RenderEnlarger::TX11RenderEnlarger(std::unique_ptr<TImpl> impl) : Impl_(std::move(impl)) {}

TX11RenderEnlarger::~TX11RenderEnlarger() = default;

bool TX11RenderEnlarger::UseWindow(uint32_t window) {
    TImpl& m = *Impl_;
    if (window == m.Window && m.WindowPicture) return true;
    // The pixmap's picture was made with the old window's format, so it goes too.
    m.FreeFrame();
    m.FreeWindowPicture();
    m.Window = window;
    xcb_connection_t* c = m.Connection;
    auto attributes = Owned(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    m.Format = attributes ? FormatOfVisual(m.Formats.get(), attributes->visual) : 0;
    if (!m.Format) return false;
    const xcb_render_picture_t picture = xcb_generate_id(c);
    // Checked at the price of a round trip, so that a refusal comes back here and WindowPicture is
    // only set for a picture that exists.
    auto error =
        Owned(xcb_request_check(c, xcb_render_create_picture_checked(c, picture, window, m.Format, 0, nullptr)));
    if (error) return false;
    m.WindowPicture = picture;
    return true;
}

uint32_t TX11RenderEnlarger::Staged(QSize frame, int factor) {
    TImpl& m = *Impl_;
    // 0 makes the presenter enlarge on the client instead.
    if (!m.WindowPicture || frame.isEmpty() || factor < 1) return 0;
    // A new pixmap's contents are undefined: only parts put into it since may be shown. A change
    // of factor alone keeps the pixels and replaces the transform.
    if (frame != m.FrameSize) {
        m.FreeFrame();
        xcb_connection_t* c = m.Connection;
        m.Pixmap = xcb_generate_id(c);
        xcb_create_pixmap(c, kDepth, m.Pixmap, m.Window, uint16_t(frame.width()), uint16_t(frame.height()));
        m.FramePicture = xcb_generate_id(c);
        xcb_render_create_picture(c, m.FramePicture, m.Pixmap, m.Format, 0, nullptr);
        xcb_render_set_picture_filter(c, m.FramePicture, uint16_t(sizeof kNearest - 1), kNearest, 0, nullptr);
        m.FrameSize = frame;
    }
    if (factor != m.Factor) m.SetFactor(factor);
    return m.Pixmap;
}

void TX11RenderEnlarger::Show(const QRect& framePart, QPoint to) {
    const TImpl& m = *Impl_;
    if (!m.FramePicture || framePart.isEmpty()) return;
    // The source's coordinates are the window's scale: the transform takes
    // them to the frame's.
    const int f = m.Factor;
    // At factor 3 the part (10, 20) sized 5 x 4 is read from (30, 60), sized 15 x 12. The server
    // works through requests in order, so pixels put into the pixmap earlier on this connection
    // are there by now.
    xcb_render_composite(m.Connection, XCB_RENDER_PICT_OP_SRC, m.FramePicture, XCB_RENDER_PICTURE_NONE, m.WindowPicture,
                         int16_t(framePart.left() * f), int16_t(framePart.top() * f), 0, 0, int16_t(to.x()),
                         int16_t(to.y()), uint16_t(framePart.width() * f), uint16_t(framePart.height() * f));
}

}  // namespace plumora
