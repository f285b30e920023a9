// The one toolkit message the player sees: the loss of the display. The
// toolkit ends the process with _exit right after reporting it, and its
// Wayland plugin may report it from two threads at once (its event thread
// and the main thread): the line must be out before either ends the
// program, whichever comes first.
#include <gtest/gtest.h>

#include <QtGlobal>

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "toolkit_messages.h"

namespace plumora {
namespace {

constexpr char kLost[] = "The Wayland connection broke. Did the Wayland compositor die?";

// The system call that thread `tid` of process `pid` is in now (-1: none
// known, e.g. the process has ended).
long SystemCallOf(pid_t pid, pid_t tid) {
    std::ifstream syscall("/proc/" + std::to_string(pid) + "/task/" + std::to_string(tid) + "/syscall");
    long number = -1;
    return syscall >> number ? number : -1;
}

// In a child whose standard error is `out`, already full: one thread
// reports the loss and is held in the write of the line (nobody reads yet);
// then the main thread says so on `ready` and reports it too, and ends the
// process as the toolkit does.
[[noreturn]] void ReportTwiceAndEnd(int out, int ready) {
    dup2(out, STDERR_FILENO);
    close(out);
    unsetenv("QT_LOGGING_RULES");
    unsetenv("QT_LOGGING_CONF");
    KeepToolkitQuiet();
    std::atomic<pid_t> firstTid{0};
    std::thread first([&] {
        firstTid = pid_t(syscall(SYS_gettid));
        qWarning("%s", kLost);
    });
    first.detach();  // as the toolkit's threads, it is never joined
    // (A minute at most: a line never written is the parent's failure.)
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (firstTid == 0 || SystemCallOf(getpid(), firstTid) != SYS_write) {
        if (std::chrono::steady_clock::now() > giveUp) _exit(3);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const char byte = 1;
    if (write(ready, &byte, 1) != 1) _exit(3);
    qWarning("%s", kLost);
    _exit(1);
}

TEST(DisplayLostMessage, IsOutBeforeASecondReportOnAnotherThreadEndsTheProgram) {
    int err[2];
    int ready[2];
    ASSERT_EQ(pipe(err), 0);
    ASSERT_EQ(pipe(ready), 0);
    // Filled up front, so that the first report's write waits for the
    // reader. Big writes first, then single bytes: a pipe takes a small
    // write whole or not at all, so a big one may leave room for the line.
    ASSERT_EQ(fcntl(err[1], F_SETFL, O_NONBLOCK), 0);
    const std::string filler(4096, '.');
    size_t filled = 0;
    for (const size_t size : {filler.size(), size_t(1)}) {
        for (ssize_t n; (n = write(err[1], filler.data(), size)) > 0;) filled += size_t(n);
        ASSERT_EQ(errno, EAGAIN);
    }
    ASSERT_EQ(fcntl(err[1], F_SETFL, 0), 0);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(err[0]);
        close(ready[0]);
        ReportTwiceAndEnd(err[1], ready[1]);
    }
    close(err[1]);
    close(ready[1]);
    // The first report is being written and the second one made: the
    // standard error is read once the child has ended, or its main thread
    // waits (for the first report to be out).
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the first report was never seen writing";
    close(ready[0]);
    int status = 0;
    bool ended = false;
    while (!ended && SystemCallOf(child, child) != SYS_futex) {
        const pid_t waited = waitpid(child, &status, WNOHANG);
        ASSERT_GE(waited, 0);
        ended = waited == child;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        ASSERT_GT(n, 0);
        said.append(buffer, size_t(n));
    }
    close(err[0]);
    if (!ended) {
        ASSERT_EQ(waitpid(child, &status, 0), child);
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    ASSERT_GE(said.size(), filled);
    EXPECT_EQ(said.substr(filled), "plumora: the connection to the display was lost\n");
}

}  // namespace
}  // namespace plumora
