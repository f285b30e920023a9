#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "scoped_env.h"
#include "scratch_dir.h"

namespace plumora::test {

// The Turkish single-byte locale for the life of the object, built with
// localedef into a scratch directory of the process's own (no system
// locale is needed or changed), then the "C" locale again. Under it the C library lowers
// 'I' to the dotless i (253), not to 'i'.
class TScopedTurkishLocale {
public:
    TScopedTurkishLocale() {
        const std::filesystem::path& dir = Scratch_.Path();
        if (dir.empty()) return;
        const std::string command = "localedef -i tr_TR -f ISO-8859-9 '" + (dir / Name).string() + "' >/dev/null 2>&1";
        Built_ = std::system(command.c_str()) == 0;
        Path_ = std::make_unique<TScopedEnv>("LOCPATH", dir.c_str());
        Active_ = Built_ && std::setlocale(LC_ALL, Name) != nullptr;
    }
    ~TScopedTurkishLocale() { std::setlocale(LC_ALL, "C"); }
    TScopedTurkishLocale(const TScopedTurkishLocale&) = delete;
    TScopedTurkishLocale& operator=(const TScopedTurkishLocale&) = delete;

    // Whether the locale is in force (localedef and the locale sources of
    // the Debian package "locales" are there).
    bool Active() const { return Active_; }

private:
    static constexpr const char* Name = "tr_TR.ISO-8859-9";
    TScratchDir Scratch_;  // first in, last out: the locale is left before it goes
    bool Built_ = false;
    bool Active_ = false;
    std::unique_ptr<TScopedEnv> Path_;
};

}  // namespace plumora::test
