#pragma once

#include <QApplication>

#include <memory>

namespace plumora::test {

// The application object the tests run on. Each test entry library defines
// it: a plain QApplication, or the game's own application object where the
// tests need its error handling.
std::unique_ptr<QApplication> MakeTestApplication(int& argc, char** argv);

}  // namespace plumora::test
