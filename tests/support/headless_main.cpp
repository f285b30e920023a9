// The test entry: headless (offscreen platform, silent sound, Qt's own
// event dispatcher, unless the caller chose otherwise), an application
// object, then the tests.
#include <gtest/gtest.h>

#include <cstdlib>

#include "test_application.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite*/ 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Qt's own event dispatcher, as the program chooses it
    // (PreferQtEventDispatcher), so that the tests' event loops run as the
    // program's do.
    setenv("QT_NO_GLIB", "1", 0);
    // The test options first: the game's application object keeps only the
    // program name of the command line.
    ::testing::InitGoogleTest(&argc, argv);
    const auto application = plumora::test::MakeTestApplication(argc, argv);
    return RUN_ALL_TESTS();
}
