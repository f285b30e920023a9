// plumora-trace without a toolkit (the browser build's, run with node):
// the same commands from standard input, one per line, and the same JSON
// lines as the desktop's, each written as it is made.
#include <exception>
#include <iostream>
#include <string>

#include "headless_trace_host.h"
#include "trace_session.h"

int main() {
    plumora::trace::THeadlessTraceHost host;
    const auto print = [](const std::string& out) { std::cout << out << '\n'; };
    std::string line;
    while (std::getline(std::cin, line)) {
        try {
            host.Session().Execute(line, print);
        } catch (const std::exception& e) {
            std::cout << plumora::trace::ErrorLine(e.what()) << '\n';
        }
        std::cout.flush();
    }
    return 0;
}
