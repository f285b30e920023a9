// Test entry for the tests that run the game window: a QApplication on the
// offscreen platform, silent sound.
#include <gtest/gtest.h>

#include <QApplication>

#include "trace_window.h"

int main(int argc, char** argv) {
    plumora::trace::PrepareHeadlessEnvironment();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
