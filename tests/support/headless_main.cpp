// The test entry: headless (offscreen platform, silent sound, unless the
// caller chose otherwise), an application object, then the tests.
#include <gtest/gtest.h>

#include <cstdlib>

#include "test_application.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite*/ 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The test options first: the game's application object keeps only the
    // program name of the command line.
    ::testing::InitGoogleTest(&argc, argv);
    const auto application = plumora::test::MakeTestApplication(argc, argv);
    return RUN_ALL_TESTS();
}
