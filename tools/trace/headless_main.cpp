// plumora-trace without a toolkit (the browser build's, run with node):
// the same commands from standard input, one per line, and the same JSON
// lines as the desktop's, each written as it is made.
#include <exception>
#include <iostream>
#include <string>

#include "headless_trace_host.h"
#include "command_lines.h"
#include "trace_session.h"

int main() {
    plumora::trace::THeadlessTraceHost host;
    const auto print = [](const std::string& out) { std::cout << out << '\n'; };
    std::string line;
    for (plumora::trace::TLineRead read; (read = plumora::trace::ReadCommandLine(std::cin, line)) !=
                                         plumora::trace::TLineRead::End;) {
        if (read == plumora::trace::TLineRead::TooLong) {
            std::cout << plumora::trace::TooLongLine() << '\n';
            std::cout.flush();
            continue;
        }
        try {
            host.Session().Execute(line, print);
        } catch (const std::exception& e) {
            std::cout << plumora::trace::ErrorLine(e.what()) << '\n';
        }
        std::cout.flush();
    }
    return 0;
}
