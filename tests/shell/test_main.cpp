// The tests run on a real application object, offscreen and without sound.
#include <gtest/gtest.h>

#include <cstdlib>

#include "shell/application.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    plumora::TApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
