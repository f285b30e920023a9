#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <memory>
#include <stdexcept>

#include "scene.h"

namespace floor_scene {

// A fixed-size X11 window and one shared-memory image of the same size that
// holds the whole picture. Rectangles of the image are put into the window
// where they lie (source offset = window offset), with no copy on the way.
// The image must not be written while the server may still be reading it:
// WaitUntilRead blocks until every put that asked for a confirmation has
// been confirmed.
class TShmWindow {
public:
    // Opens the display named by DISPLAY; throws std::runtime_error when
    // there is none, it lacks MIT-SHM or its pixels are not 0x00RRGGBB words.
    TShmWindow(int width, int height, const char* title);
    ~TShmWindow();
    TShmWindow(const TShmWindow&) = delete;
    TShmWindow& operator=(const TShmWindow&) = delete;

    int ConnectionFd() const { return ConnectionNumber(Display_.get()); }
    uint32_t* Pixels() { return reinterpret_cast<uint32_t*>(Image_->data); }
    int Stride() const { return Image_->bytes_per_line / 4; }

    void Map();
    // Queues a put of `area`; `confirm` asks the server to say when it has
    // read the pixels (one per frame is enough: requests run in order).
    void Put(const TRect& area, bool confirm);
    void Flush() { XFlush(Display_.get()); }
    // Handles the events that have arrived, without blocking. False once
    // the window was closed.
    bool HandleEvents();
    // Blocks until the server has read every confirmed put. False when
    // the window was closed meanwhile.
    bool WaitUntilRead();

private:
    struct TCloseDisplay {
        void operator()(Display* d) const { XCloseDisplay(d); }
    };
    struct TDestroyImage {
        void operator()(XImage* image) const { XDestroyImage(image); }
    };
    bool Handle(const XEvent& event);
    void ReleaseShared();

    std::unique_ptr<Display, TCloseDisplay> Display_;
    Window Window_ = 0;
    GC Gc_ = nullptr;
    Atom DeleteWindow_ = 0;
    int CompletionEvent_ = 0;
    XShmSegmentInfo Shm_{};
    bool Attached_ = false;
    std::unique_ptr<XImage, TDestroyImage> Image_;
    int Unconfirmed_ = 0;
    bool Closed_ = false;
};

}  // namespace floor_scene
