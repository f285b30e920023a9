// plumora-trace: runs the game window offscreen and reads commands from
// standard input, one per line, printing one JSON object per state line.
#include <QApplication>
#include <exception>
#include <iostream>
#include <string>

#include "trace_session.h"
#include "trace_window.h"

int main(int argc, char** argv) {
    plumora::trace::PrepareHeadlessEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Plumora");

    plumora::trace::TTraceWindow window;
    std::string line;
    while (std::getline(std::cin, line)) {
        try {
            for (const std::string& out : window.Session().Execute(line)) std::cout << out << '\n';
        } catch (const std::exception& e) {
            std::cout << plumora::trace::ErrorLine(e.what()) << '\n';
        }
        std::cout.flush();
    }
    return 0;
}
