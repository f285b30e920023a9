// CTest gives each test the offscreen platform and the silent sound driver,
// so no test relies on its entry point to keep off the screen and the sound
// card. Run it through ctest: by hand it sees the caller's environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace plumora::test {
namespace {

std::string ValueOf(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "(not set)";
}

TEST(HeadlessEnvironment, CTestSetsBothVariables) {
    EXPECT_EQ(ValueOf("QT_QPA_PLATFORM"), "offscreen");
    EXPECT_EQ(ValueOf("SDL_AUDIODRIVER"), "dummy");
}

}  // namespace
}  // namespace plumora::test
