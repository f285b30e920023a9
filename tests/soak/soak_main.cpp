// Test entry for the soak and fault runs: the game's application object on the
// offscreen platform, silent sound unless a test chooses otherwise.
#include <gtest/gtest.h>

#include "shell/application.h"
#include "trace_window.h"

int main(int argc, char** argv) {
    plumora::trace::PrepareHeadlessEnvironment();
    plumora::TApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
