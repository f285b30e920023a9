// plumora-trace: runs the game window offscreen and reads commands from
// standard input, one per line, printing one JSON object per state line.
// Each line is written as it is made, so a long `ticks` streams its output
// in constant memory.
#include <QApplication>
#include <iostream>

#include "command_lines.h"
#include "trace_session.h"
#include "trace_window.h"

int main(int argc, char** argv) {
    plumora::trace::PrepareHeadlessEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Plumora");

    plumora::trace::TTraceWindow window;
    plumora::trace::RunCommands(std::cin, std::cout, window.Session());
    return 0;
}
