// plumora-trace: runs the game window offscreen and reads commands from
// standard input, one per line, printing one JSON object per state line.
// Each line is written as it is made, so a long `ticks` streams its output
// in constant memory.
#include <QApplication>
#include <exception>
#include <iostream>
#include <string>

#include "command_lines.h"
#include "trace_session.h"
#include "trace_window.h"

int main(int argc, char** argv) {
    plumora::trace::PrepareHeadlessEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Plumora");

    plumora::trace::TTraceWindow window;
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
            window.Session().Execute(line, print);
        } catch (const std::exception& e) {
            std::cout << plumora::trace::ErrorLine(e.what()) << '\n';
        }
        std::cout.flush();
    }
    return 0;
}
