// The program outlives a display server that goes away mid-write: the
// write fails and the toolkit reports the broken connection, instead of
// SIGPIPE ending the program silently (status 141, no line said).
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "display_check.h"

namespace plumora {
namespace {

// In a child process: writes to a socket whose other end is closed, as a
// display connection is once its server has ended. Its exit status: 0 when
// the write failed with EPIPE, 2 for any other outcome; a SIGPIPE ends it.
[[noreturn]] void WriteToAGoneServer() {
    SurviveBrokenDisplayPipe();
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) _exit(3);
    close(ends[1]);
    const char request[64] = {};
    const ssize_t written = write(ends[0], request, sizeof request);
    _exit(written < 0 && errno == EPIPE ? 0 : 2);
}

TEST(DisplayCheck, AWriteToAServerThatHasGoneFailsInsteadOfEndingTheProgram) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) WriteToAGoneServer();
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace plumora
