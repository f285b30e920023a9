#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace plumora::test {

// A fresh directory of this process's own under the test scratch area,
// removed with everything in it when the object goes. Files of fixed names
// in the shared scratch area would collide: with tests of the same suite
// running in parallel, and with another user's run on the same machine
// (whose files this user may not overwrite).
class TScratchDir {
public:
    TScratchDir() {
        std::string name = ::testing::TempDir() + "plumora-XXXXXX";
        if (mkdtemp(name.data())) Path_ = name;
    }
    ~TScratchDir() {
        std::error_code ignored;
        if (!Path_.empty()) std::filesystem::remove_all(Path_, ignored);
    }
    TScratchDir(const TScratchDir&) = delete;
    TScratchDir& operator=(const TScratchDir&) = delete;

    // Empty when no directory could be made.
    const std::filesystem::path& Path() const { return Path_; }

private:
    std::filesystem::path Path_;
};

}  // namespace plumora::test
