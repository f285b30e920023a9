// plumora-trace without a toolkit (the browser build's, run with node):
// the same commands from standard input, one per line, and the same JSON
// lines as the desktop's, each written as it is made.
#include <iostream>

#include "headless_trace_host.h"
#include "command_lines.h"
#include "trace_session.h"

int main() {
    plumora::trace::THeadlessTraceHost host;
    plumora::trace::RunCommands(std::cin, std::cout, host.Session());
    return 0;
}
