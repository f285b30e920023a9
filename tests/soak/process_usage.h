#pragma once

#include <dirent.h>

#include <fstream>
#include <string>

namespace plumora::test {

// The resident memory of this process now, in kB (VmRSS of /proc/self/status).
inline long ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// How many file descriptors this process holds open now.
inline int OpenDescriptors() {
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return -1;
    int n = 0;
    while (const dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.') ++n;
    closedir(dir);
    return n - 1;  // the directory stream itself
}

// Built with AddressSanitizer: freed memory is held in quarantine, so the
// resident size grows without a leak (the leak checker watches leaks there).
constexpr bool kAddressSanitizer =
#if defined(__SANITIZE_ADDRESS__)
    true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif

}  // namespace plumora::test
