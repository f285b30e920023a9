// plumora-first-frame-probe: how long a program takes from its start until
// its first frame is on the screen, watched from outside.
//
//   plumora-first-frame-probe [--name TEXT] [--class TEXT] [--size WxH]
//       --pixel X,Y=RRGGBB [--pixel ...] [--timeout S] [--interval MS]
//       [--log FILE] -- COMMAND [ARG...]
//
// Starts COMMAND and waits for its window: a top-level window whose
// _NET_WM_PID is the command's process (or, with --name / --class, whose
// title contains TEXT / whose WM_CLASS instance or class is TEXT). With
// --size it looks at the first window of that size among the window and its
// descendants (the game draws into a child window). It then reads the given
// pixels of that window back from the X server (XGetImage: what is on the
// screen there) every --interval ms (default 1) until all of them show the
// given colours, and prints one line:
//
//   first_frame_ms=103.4 mapped_ms=88.1 vmhwm_kb=52340 vmrss_kb=52100
//
// the time from just before the command was started to the moment the
// pixels were seen, the time to its window's map, and the command's peak
// and current resident memory read from /proc at that moment. It then ends
// the command (SIGTERM, SIGKILL after 3 s). Exit status 0 when the frame
// was seen, 1 when the command ended or --timeout seconds (default 10)
// passed first, 2 for a usage error or no display.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct TPixel {
    int X = 0, Y = 0;
    uint32_t Rgb = 0;
};

struct TOptions {
    std::string Name, Class, Log;
    int Width = 0, Height = 0;  // 0: the top-level window itself
    std::vector<TPixel> Pixels;
    double TimeoutSeconds = 10;
    double IntervalMs = 1;
    std::vector<char*> Command;
};

double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

[[noreturn]] void Usage(const char* why) {
    std::fprintf(stderr,
                 "plumora-first-frame-probe: %s\n"
                 "usage: plumora-first-frame-probe [--name TEXT] [--class TEXT] [--size WxH] --pixel X,Y=RRGGBB ...\n"
                 "       [--timeout S] [--interval MS] [--log FILE] -- COMMAND [ARG...]\n",
                 why);
    std::exit(2);
}

TOptions ParseOptions(int argc, char** argv) {
    TOptions o;
    int i = 1;
    auto value = [&](const char* option) -> const char* {
        if (i + 1 >= argc) Usage((std::string(option) + " needs a value").c_str());
        return argv[++i];
    };
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg == "--name") {
            o.Name = value("--name");
        } else if (arg == "--class") {
            o.Class = value("--class");
        } else if (arg == "--log") {
            o.Log = value("--log");
        } else if (arg == "--size") {
            if (std::sscanf(value("--size"), "%dx%d", &o.Width, &o.Height) != 2 || o.Width <= 0 || o.Height <= 0)
                Usage("--size takes WIDTHxHEIGHT");
        } else if (arg == "--pixel") {
            TPixel p;
            unsigned rgb = 0;
            if (std::sscanf(value("--pixel"), "%d,%d=%x", &p.X, &p.Y, &rgb) != 3 || p.X < 0 || p.Y < 0 ||
                rgb > 0xFFFFFFu)
                Usage("--pixel takes X,Y=RRGGBB");
            p.Rgb = rgb;
            o.Pixels.push_back(p);
        } else if (arg == "--timeout") {
            o.TimeoutSeconds = std::atof(value("--timeout"));
        } else if (arg == "--interval") {
            o.IntervalMs = std::atof(value("--interval"));
        } else {
            Usage(("unknown option " + arg).c_str());
        }
    }
    for (; i < argc; ++i) o.Command.push_back(argv[i]);
    o.Command.push_back(nullptr);
    if (o.Command.size() < 2) Usage("no command given");
    if (o.Pixels.empty()) Usage("no --pixel given");
    if (o.TimeoutSeconds <= 0 || o.IntervalMs <= 0) Usage("--timeout and --interval must be positive");
    return o;
}

// Windows vanish while they are looked at; their errors are expected, and
// each call that meets one returns a failure of its own.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

struct TCloseDisplay {
    void operator()(Display* d) const { XCloseDisplay(d); }
};
using TDisplay = std::unique_ptr<Display, TCloseDisplay>;

// A property as a byte string (empty when absent).
std::string StringProperty(Display* d, Window w, Atom property, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, property, 0, 1024, False, type, &actualType, &format, &count, &after, &data) !=
            Success ||
        !data)
        return {};
    std::string text(reinterpret_cast<char*>(data), format == 8 ? count : 0);
    XFree(data);
    return text;
}

std::optional<long> CardinalProperty(Display* d, Window w, Atom property) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, property, 0, 1, False, XA_CARDINAL, &actualType, &format, &count, &after, &data) !=
            Success ||
        !data)
        return std::nullopt;
    std::optional<long> value;
    if (format == 32 && count == 1) value = *reinterpret_cast<long*>(data);
    XFree(data);
    return value;
}

// Finds the command's window among the top-level windows as they are
// created and mapped, and reads its pixels.
class TWatcher {
public:
    TWatcher(Display* d, const TOptions& o) : D_(d), O_(o) {
        Root_ = DefaultRootWindow(d);
        NetWmPid_ = XInternAtom(d, "_NET_WM_PID", False);
        NetWmName_ = XInternAtom(d, "_NET_WM_NAME", False);
        Utf8_ = XInternAtom(d, "UTF8_STRING", False);
        XSelectInput(d, Root_, SubstructureNotifyMask);
        XSync(d, False);
    }

    void SetPid(pid_t pid) { Pid_ = pid; }
    bool Mapped() const { return Target_ != 0; }

    // Reads the events that have come: new top-level windows are watched
    // for their map, mapped ones checked against what was asked for.
    void HandleEvents() {
        while (XPending(D_)) {
            XEvent e;
            XNextEvent(D_, &e);
            if (e.type == CreateNotify && e.xcreatewindow.parent == Root_) Watch(e.xcreatewindow.window);
            if (e.type == MapNotify) Consider(e.xmap.window);
            if (e.type == PropertyNotify && Watched_.count(e.xproperty.window)) Consider(e.xproperty.window);
        }
    }

    // True when every pixel shows its colour.
    bool FrameShown() {
        if (!Target_) return false;
        if (!Drawn_) Drawn_ = FindSized(Target_);
        if (!Drawn_) return false;
        for (const TPixel& p : O_.Pixels) {
            XImage* image = XGetImage(D_, Drawn_, p.X, p.Y, 1, 1, AllPlanes, ZPixmap);
            if (!image) return false;  // not viewable yet
            const uint32_t rgb = uint32_t(XGetPixel(image, 0, 0)) & 0xFFFFFFu;
            XDestroyImage(image);
            if (rgb != p.Rgb) return false;
        }
        return true;
    }

private:
    void Watch(Window w) {
        Watched_.insert(w);
        XSelectInput(D_, w, StructureNotifyMask | PropertyChangeMask);
        // Mapped before the selection took effect: no MapNotify will come.
        XWindowAttributes a;
        if (XGetWindowAttributes(D_, w, &a) && a.map_state != IsUnmapped) Consider(w);
    }

    void Consider(Window w) {
        if (Target_ || !Watched_.count(w)) return;
        XWindowAttributes a;
        if (!XGetWindowAttributes(D_, w, &a) || a.map_state == IsUnmapped) return;
        if (Matches(w)) Target_ = w;
    }

    bool Matches(Window w) {
        if (O_.Name.empty() && O_.Class.empty()) return CardinalProperty(D_, w, NetWmPid_) == long(Pid_);
        if (!O_.Name.empty()) {
            std::string title = StringProperty(D_, w, NetWmName_, Utf8_);
            if (title.empty()) title = StringProperty(D_, w, XA_WM_NAME, XA_STRING);
            if (title.find(O_.Name) == std::string::npos) return false;
        }
        if (!O_.Class.empty()) {
            const std::string klass = StringProperty(D_, w, XA_WM_CLASS, XA_STRING);  // "instance\0class\0"
            const std::string instance = klass.substr(0, klass.find('\0'));
            const std::string name = klass.size() > instance.size() + 1
                                         ? std::string(klass.c_str() + instance.size() + 1)
                                         : std::string();
            if (O_.Class != instance && O_.Class != name) return false;
        }
        return true;
    }

    // The window itself or the first descendant (breadth first) of the
    // asked size; 0 while there is none.
    Window FindSized(Window top) {
        if (O_.Width == 0) return top;
        std::deque<Window> queue{top};
        while (!queue.empty()) {
            const Window w = queue.front();
            queue.pop_front();
            XWindowAttributes a;
            if (!XGetWindowAttributes(D_, w, &a)) continue;
            if (a.width == O_.Width && a.height == O_.Height && a.map_state == IsViewable) return w;
            Window root = 0, parent = 0, *children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(D_, w, &root, &parent, &children, &count)) continue;
            for (unsigned i = 0; i < count; ++i) queue.push_back(children[i]);
            if (children) XFree(children);
        }
        return 0;
    }

    Display* D_;
    const TOptions& O_;
    Window Root_ = 0;
    Atom NetWmPid_ = 0, NetWmName_ = 0, Utf8_ = 0;
    pid_t Pid_ = 0;
    std::set<Window> Watched_;
    Window Target_ = 0;
    Window Drawn_ = 0;
};

// One "Name:  123 kB" line of /proc/PID/status, in kB (-1 when absent).
long StatusKb(pid_t pid, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return std::atol(line.c_str() + prefix.size());
    return -1;
}

// The command as a child process, ended when the probe is done with it.
class TChild {
public:
    explicit TChild(const TOptions& o) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!o.Log.empty()) {
            posix_spawn_file_actions_addopen(&actions, 1, o.Log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            posix_spawn_file_actions_adddup2(&actions, 1, 2);
        }
        const int error = posix_spawnp(&Pid_, o.Command[0], &actions, nullptr, o.Command.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0) {
            std::fprintf(stderr, "plumora-first-frame-probe: cannot start %s: %s\n", o.Command[0],
                         std::strerror(error));
            Pid_ = 0;
        }
    }
    ~TChild() {
        if (Pid_ <= 0 || Ended()) return;
        kill(Pid_, SIGTERM);
        for (int i = 0; i < 300 && !Ended(); ++i) usleep(10'000);
        if (!Ended()) {
            kill(Pid_, SIGKILL);
            waitpid(Pid_, nullptr, 0);
        }
    }
    TChild(const TChild&) = delete;
    TChild& operator=(const TChild&) = delete;

    pid_t Pid() const { return Pid_; }
    bool Ended() {
        if (Reaped_) return true;
        Reaped_ = waitpid(Pid_, nullptr, WNOHANG) == Pid_;
        return Reaped_;
    }

private:
    pid_t Pid_ = 0;
    bool Reaped_ = false;
};

int Run(const TOptions& o) {
    const TDisplay display(XOpenDisplay(nullptr));
    if (!display) {
        std::fprintf(stderr, "plumora-first-frame-probe: cannot open the display (is DISPLAY set?)\n");
        return 2;
    }
    XSetErrorHandler(IgnoreXError);
    TWatcher watcher(display.get(), o);

    const double start = NowMs();
    TChild child(o);
    if (child.Pid() <= 0) return 2;
    watcher.SetPid(child.Pid());
    double mapped = -1;
    pollfd fd{ConnectionNumber(display.get()), POLLIN, 0};
    for (;;) {
        watcher.HandleEvents();
        if (mapped < 0 && watcher.Mapped()) mapped = NowMs() - start;
        if (watcher.FrameShown()) {
            const double seen = NowMs() - start;
            const long peak = StatusKb(child.Pid(), "VmHWM"), now = StatusKb(child.Pid(), "VmRSS");
            std::printf("first_frame_ms=%.1f mapped_ms=%.1f vmhwm_kb=%ld vmrss_kb=%ld\n", seen, mapped, peak, now);
            std::fflush(stdout);
            return 0;
        }
        if (child.Ended()) {
            std::fprintf(stderr, "plumora-first-frame-probe: %s ended before its first frame was seen\n",
                         o.Command[0]);
            return 1;
        }
        if (NowMs() - start > o.TimeoutSeconds * 1e3) {
            std::fprintf(stderr, "plumora-first-frame-probe: no first frame within %g s (window %s)\n",
                         o.TimeoutSeconds, watcher.Mapped() ? "mapped" : "not seen");
            return 1;
        }
        // Sleeps one interval, or less when events come in.
        const int waitMs = watcher.Mapped() ? int(o.IntervalMs + 0.5) : int(o.IntervalMs * 5 + 0.5);
        XFlush(display.get());
        poll(&fd, 1, waitMs < 1 ? 1 : waitMs);
    }
}

}  // namespace

int main(int argc, char** argv) { return Run(ParseOptions(argc, argv)); }
