// The peak resident memory of this process (VmHWM), told on standard output
// after the window is shown, for the start-up benchmarks to read.
#pragma once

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

} // namespace bench
