#pragma once

// What a component that opens SDL must leave alone: the program's own
// Ctrl+C and termination handling, and the video subsystem (no window).

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>

namespace plumora::test {

// How SIGINT is handled now; take it before the component opens SDL.
inline struct sigaction SigintHandling() {
    struct sigaction handling {};
    sigaction(SIGINT, nullptr, &handling);
    return handling;
}

// Call while the component has SDL open.
inline void ExpectNoSignalsTakenAndNoVideo(const struct sigaction& sigintBefore) {
    struct sigaction during {};
    sigaction(SIGINT, nullptr, &during);
    EXPECT_EQ(during.sa_handler, sigintBefore.sa_handler) << "SIGINT handling changed";
    sigaction(SIGTERM, nullptr, &during);
    EXPECT_EQ(during.sa_handler, SIG_DFL) << "SIGTERM handled";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "video opened";
}

}  // namespace plumora::test
