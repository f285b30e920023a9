/*
 * Shows a picture held in shared memory in an X11 window, so that the server reads the pixels from
 * the segment instead of receiving them over the connection. The constructor checks the display,
 * makes the window, then shares the image memory with the server. Put counts the copies that want
 * a confirmation, Handle lowers that count as completion events arrive, and WaitUntilRead blocks
 * on it. HandleEvents and WaitUntilRead both pass events to Handle, which also repaints exposed
 * parts and notes a closed window.
 */
#include "shm_window.h"

#include <X11/Xatom.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace floor_scene {

namespace {

// The byte order matters as well as the masks: with LSBFirst the word 0x00RRGGBB lies in memory as
// BB, GG, RR, 00, which is how a little-endian host stores it.
bool IsPlainRgb(Display* d, Visual* visual, int depth) {
    return depth == 24 && visual->c_class == TrueColor && visual->red_mask == 0xFF0000ul &&
           visual->green_mask == 0x00FF00ul && visual->blue_mask == 0x0000FFul && ImageByteOrder(d) == LSBFirst;
}

}  // namespace

TShmWindow::TShmWindow(int width, int height, const char* title) : Display_(XOpenDisplay(nullptr)) {
    Display* d = Display_.get();
    if (!d) throw std::runtime_error("cannot open the display (is DISPLAY set?)");
    if (!XShmQueryExtension(d)) throw std::runtime_error("the X server has no MIT-SHM extension");
    const int screen = DefaultScreen(d);
    Visual* visual = DefaultVisual(d, screen);
    const int depth = DefaultDepth(d, screen);
    if (!IsPlainRgb(d, visual, depth)) throw std::runtime_error("the screen's pixels are not 24-bit 0x00RRGGBB");

    // No background: the server leaves exposed parts alone, the program fills them.
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;
    attributes.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | StructureNotifyMask | FocusChangeMask;
    Window_ = XCreateWindow(d, RootWindow(d, screen), 0, 0, unsigned(width), unsigned(height), 0, depth,
                            InputOutput, visual, CWBackPixmap | CWEventMask, &attributes);

    XSizeHints size{};
    // Equal minimum and maximum ask the window manager to keep the size, because the image is made
    // once for these dimensions.
    size.flags = PMinSize | PMaxSize;
    size.min_width = size.max_width = width;
    size.min_height = size.max_height = height;
    XSetWMNormalHints(d, Window_, &size);
    XStoreName(d, Window_, title);
    XClassHint klass{const_cast<char*>("plumora-floor"), const_cast<char*>("PlumoraFloor")};
    XSetClassHint(d, Window_, &klass);
    // Xlib reads format-32 property data as an array of long, even where long has 64 bits, so the
    // pid is widened first.
    const long pid = getpid();
    XChangeProperty(d, Window_, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    DeleteWindow_ = XInternAtom(d, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(d, Window_, &DeleteWindow_, 1);

    XGCValues values{};
    values.graphics_exposures = False;
    Gc_ = XCreateGC(d, Window_, GCGraphicsExposures, &values);
    // The server assigns extension event numbers at run time, so the type Handle looks for has to
    // be computed.
    CompletionEvent_ = XShmGetEventBase(d) + ShmCompletion;

    // Made without data at first: the segment's size depends on bytes_per_line, which the image
    // supplies.
    Image_.reset(XShmCreateImage(d, visual, unsigned(depth), ZPixmap, nullptr, &Shm_, unsigned(width),
                                 unsigned(height)));
    if (!Image_ || Image_->bits_per_pixel != 32) throw std::runtime_error("cannot make a 32-bit shared image");
    Shm_.shmid = shmget(IPC_PRIVATE, size_t(Image_->bytes_per_line) * Image_->height, IPC_CREAT | 0600);
    if (Shm_.shmid < 0) throw std::runtime_error(std::string("shmget: ") + std::strerror(errno));
    Shm_.shmaddr = Image_->data = static_cast<char*>(shmat(Shm_.shmid, nullptr, 0));
    // shmat reports failure as -1, not null. The pointers are cleared so that this value is not
    // taken for a mapping.
    if (Shm_.shmaddr == reinterpret_cast<char*>(-1)) {
        shmctl(Shm_.shmid, IPC_RMID, nullptr);
        Shm_.shmaddr = Image_->data = nullptr;
        throw std::runtime_error(std::string("shmat: ") + std::strerror(errno));
    }
    Shm_.readOnly = True;
    // A server that cannot reach our memory (one on another machine) answers
    // with an X error, which ends the program with Xlib's message.
    Attached_ = XShmAttach(d, &Shm_);
    // Waits until the server has handled the attach; marking the segment for removal earlier could
    // leave it nothing to attach to.
    XSync(d, False);
    // Marked for removal now that both sides hold it: it goes when both let
    // go, however the program ends.
    shmctl(Shm_.shmid, IPC_RMID, nullptr);
    if (!Attached_) {
        // The destructor does not run when the constructor throws, so the mapping is let go here.
        ReleaseShared();
        throw std::runtime_error("the X server cannot attach our shared memory");
    }
}

TShmWindow::~TShmWindow() {
    ReleaseShared();
    if (Gc_) XFreeGC(Display_.get(), Gc_);
    if (Window_) XDestroyWindow(Display_.get(), Window_);
}

// The server detaches before the local mapping goes. Each step clears its own mark, so a second
// call does nothing.
void TShmWindow::ReleaseShared() {
    if (Attached_) {
        XShmDetach(Display_.get(), &Shm_);
        XSync(Display_.get(), False);
        Attached_ = false;
    }
    if (Shm_.shmaddr) shmdt(Shm_.shmaddr);
    Shm_.shmaddr = nullptr;
    if (Image_) Image_->data = nullptr;
}

void TShmWindow::Map() {
    XMapWindow(Display_.get(), Window_);
    XFlush(Display_.get());
}

void TShmWindow::Put(const TRect& area, bool confirm) {
    XShmPutImage(Display_.get(), Window_, Gc_, Image_.get(), area.X, area.Y, area.X, area.Y, unsigned(area.W),
                 unsigned(area.H), confirm ? True : False);
    if (confirm) ++Unconfirmed_;
}

bool TShmWindow::Handle(const XEvent& event) {
    if (event.type == CompletionEvent_) {
        --Unconfirmed_;
    } else if (event.type == Expose) {
        const XExposeEvent& e = event.xexpose;
        // Confirmed too, so that a repaint queued inside WaitUntilRead raises the count and the
        // same loop waits for it.
        Put({e.x, e.y, e.width, e.height}, true);
    } else if (event.type == ClientMessage) {
        if (Atom(event.xclient.data.l[0]) == DeleteWindow_) Closed_ = true;
    } else if (event.type == DestroyNotify) {
        // The window no longer exists; zero keeps the destructor from destroying it again.
        Window_ = 0;
        Closed_ = true;
    }
    // Keys, focus and configure events are read and let go: the picture
    // moves the same whatever is pressed.
    return !Closed_;
}

bool TShmWindow::HandleEvents() {
    Display* d = Display_.get();
    XEvent event;
    while (!Closed_ && XPending(d)) {
        XNextEvent(d, &event);
        Handle(event);
    }
    return !Closed_;
}

bool TShmWindow::WaitUntilRead() {
    Display* d = Display_.get();
    XEvent event;
    // Closing ends the wait even with puts outstanding, so after false the server may still be
    // reading the pixels.
    while (!Closed_ && Unconfirmed_ > 0) {
        XNextEvent(d, &event);  // flushes the request buffer first
        Handle(event);
    }
    return !Closed_;
}

}  // namespace floor_scene
