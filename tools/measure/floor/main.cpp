// plumora-floor: the least any program can spend showing the game's kind of
// frames. A 640 x 480 X11 window shows a backdrop with eleven colour-keyed
// 40 x 40 sprites moving over it at 100 ticks a second. Each tick redraws
// only the rectangles that changed (about 19,400 pixels) into one
// shared-memory image and puts only those rectangles into the window, each
// straight from where it lies in the image. The ticks come from a timer file
// descriptor on an absolute schedule, so they do not drift. SIGTERM, SIGINT
// and closing the window end it with status 0.
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>

#include "scene.h"
#include "shm_window.h"

namespace {

constexpr long TickNanoseconds = 10'000'000;  // 100 ticks a second

// A file descriptor closed when it goes.
class TFd {
public:
    explicit TFd(int fd) : Fd_(fd) {}
    ~TFd() {
        if (Fd_ >= 0) close(Fd_);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return Fd_; }

private:
    int Fd_;
};

// SIGTERM and SIGINT, blocked, arrive as reads on a descriptor.
int OpenSignalFd() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    if (sigprocmask(SIG_BLOCK, &set, nullptr) != 0) return -1;
    return signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
}

// Fires every tick from one tick after now: the expiry times are fixed
// from the start, so a late wake-up does not shift the ones after it.
int OpenTickTimer() {
    const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
    if (fd < 0) return -1;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    itimerspec schedule{};
    schedule.it_interval.tv_nsec = TickNanoseconds;
    schedule.it_value = now;
    schedule.it_value.tv_nsec += TickNanoseconds;
    if (schedule.it_value.tv_nsec >= 1'000'000'000) {
        schedule.it_value.tv_nsec -= 1'000'000'000;
        ++schedule.it_value.tv_sec;
    }
    if (timerfd_settime(fd, TFD_TIMER_ABSTIME, &schedule, nullptr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Ticks elapsed since the last read (0 when none).
int TakeTicks(int timerFd) {
    uint64_t expirations = 0;
    if (read(timerFd, &expirations, sizeof expirations) != sizeof expirations) return 0;
    return int(expirations);
}

int Run() {
    using floor_scene::TScene;
    const TFd signals(OpenSignalFd());
    if (signals.Get() < 0) {
        std::fprintf(stderr, "plumora-floor: signalfd: %s\n", std::strerror(errno));
        return 1;
    }
    floor_scene::TShmWindow window(TScene::Width, TScene::Height, "plumora-floor");
    TScene scene;
    scene.ComposeAll(window.Pixels(), window.Stride());
    window.Map();  // the first Expose puts the whole picture

    const TFd timer(OpenTickTimer());
    if (timer.Get() < 0) {
        std::fprintf(stderr, "plumora-floor: timerfd: %s\n", std::strerror(errno));
        return 1;
    }
    // The X connection is read once a tick, not waited on: a wake-up for
    // each confirmation would double the program's wake-ups, and closing
    // the window is seen within a tick all the same.
    pollfd fds[2] = {{timer.Get(), POLLIN, 0}, {signals.Get(), POLLIN, 0}};
    for (;;) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            std::fprintf(stderr, "plumora-floor: poll: %s\n", std::strerror(errno));
            return 1;
        }
        if (fds[1].revents & POLLIN) return 0;
        const int ticks = TakeTicks(timer.Get());
        if (ticks == 0) continue;
        if (!window.HandleEvents()) return 0;
        // The last frame's pixels must be read before they are overwritten;
        // that happened long ago, a tick is 10 ms.
        if (!window.WaitUntilRead()) return 0;
        scene.Step(ticks);
        const auto changed = scene.Changed();
        for (const auto& area : changed) scene.Compose(area, window.Pixels(), window.Stride());
        for (size_t i = 0; i < changed.size(); ++i) window.Put(changed[i], i + 1 == changed.size());
        window.Flush();
    }
}

}  // namespace

int main() {
    try {
        return Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plumora-floor: %s\n", e.what());
        return 1;
    }
}
