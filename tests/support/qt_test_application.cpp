/*
 * Builds a plain QApplication as the test program's application object.
 */
#include "test_application.h"

namespace plumora::test {

std::unique_ptr<QApplication> MakeTestApplication(int& argc, char** argv) {
    return std::make_unique<QApplication>(argc, argv);
}

}  // namespace plumora::test
