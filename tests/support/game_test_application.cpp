#include "application.h"
#include "test_application.h"

namespace plumora::test {

// The game's application object: an error that escapes an event handler
// reaches its error handler, as in the program.
std::unique_ptr<QApplication> MakeTestApplication(int& argc, char** argv) {
    return std::make_unique<TApplication>(argc, argv);
}

}  // namespace plumora::test
