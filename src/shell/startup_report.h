#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "display.h"

namespace plumora {

// A measuring hook, off unless PLUMORA_REPORT_STARTUP=1 is set: at the first
// presented frame it prints to stderr how long after the process started that
// was (from the start time the kernel keeps in /proc/self/stat, to 1/CLK_TCK
// s) and the wall-clock time of that moment in nanoseconds, so that a script
// that noted the time before starting the program can work out the figure
// to the nanosecond.
inline void ReportStartupOnFirstPresent(TDXDraw& draw) {
    const char* wanted = std::getenv("PLUMORA_REPORT_STARTUP");
    if (!wanted || std::strcmp(wanted, "1") != 0) return;
    draw.OnPresent = [previous = draw.OnPresent, reported = false](const TDirectDrawSurface& surface,
                                                                     const TSurfaceChanges& changes) mutable {
        if (previous) previous(surface, changes);
        if (reported) return;
        reported = true;
        timespec boot{}, wall{};
        clock_gettime(CLOCK_BOOTTIME, &boot);
        clock_gettime(CLOCK_REALTIME, &wall);
        // Field 22 of /proc/self/stat, counted after the name in parentheses.
        std::ifstream statFile("/proc/self/stat");
        const std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
        std::istringstream fields(stat.substr(stat.rfind(')') + 2));
        std::string field;
        for (int i = 3; i <= 22 && fields >> field; ++i) {}
        const double startSeconds = std::strtod(field.c_str(), nullptr) / double(sysconf(_SC_CLK_TCK));
        const double sinceStartMs = (double(boot.tv_sec) + boot.tv_nsec / 1e9 - startSeconds) * 1e3;
        // The figure with a point whatever the locale (the scripts read it).
        char ms[32];
        const auto written = std::to_chars(ms, ms + sizeof ms - 1, sinceStartMs, std::chars_format::fixed, 1);
        *written.ptr = '\0';
        std::fprintf(stderr, "plumora: first frame presented %s ms after process start (wall clock %lld%09ld ns)\n",
                     ms, static_cast<long long>(wall.tv_sec), wall.tv_nsec);
    };
}

}  // namespace plumora
