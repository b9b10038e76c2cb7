// What the start-up children tell startup_bench on standard output: that their
// first window has been shown and painted, then their peak resident memory
// (VmHWM). The time to close down after it is not start-up.
#pragma once

#include <QCoreApplication>
#include <QWidget>

#include <cstdio>
#include <fstream>
#include <string>

namespace bench {

inline void tellPeakMemory()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            std::printf("peak %ld\n", std::stol(line.substr(6)));
            std::fflush(stdout);
            return;
        }
    }
}

inline void tellShown(QWidget* window)
{
    window->show();
    QCoreApplication::processEvents();
    window->repaint();
    std::fputs("shown\n", stdout);
    std::fflush(stdout);
    tellPeakMemory();
}

} // namespace bench
