#pragma once

#include <QRect>
#include <QSize>

#include <cstdint>
#include <memory>

struct xcb_connection_t;

namespace plumora {

// The X server enlarges the frame instead of the client: the frame lies at
// its own size in a pixmap of the server's (the putter puts the changed
// parts into it, as it puts them into the window one to one), and RENDER
// composites each part from it onto the window through a scaling transform
// with the "nearest" filter. The client and the server then move the
// frame's pixels once, not factor squared times. A pure scale by 1/factor
// samples output pixel x at source (x + 0.5) / factor, whose floor is the
// pixel a nearest-neighbour enlargement repeats there.
// One enlarger serves one window.
class TX11RenderEnlarger {
public:
    // Null when the server has no RENDER with transforms and filters (0.6
    // and later) or no "nearest" filter, or when PLUMORA_ENLARGE_ON_CLIENT
    // is set (the client's own enlargement is kept then).
    static std::unique_ptr<TX11RenderEnlarger> ForConnection(xcb_connection_t* connection);
    ~TX11RenderEnlarger();
    TX11RenderEnlarger(const TX11RenderEnlarger&) = delete;
    TX11RenderEnlarger& operator=(const TX11RenderEnlarger&) = delete;

    // Composites onto `window` from now on: false when RENDER has no
    // picture format for its visual (nothing is composited then).
    bool UseWindow(uint32_t window);
    // The pixmap that holds the frame (`frame` in size) for an enlargement
    // by `factor`, made (again) when the size changes: the drawable to put
    // the changed parts into, at their place in the frame. 0 before UseWindow.
    uint32_t Staged(QSize frame, int factor);
    // Shows `framePart` of the staged frame enlarged, its top-left corner
    // at `to` in the window.
    void Show(const QRect& framePart, QPoint to);

private:
    struct TImpl;
    explicit TX11RenderEnlarger(std::unique_ptr<TImpl> impl);
    std::unique_ptr<TImpl> Impl_;
};

}  // namespace plumora
