// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <fstream>
#include <string>
#include <string_view>

// A figure of this process's /proc/self/status in KiB ("VmRSS:", "VmHWM:"); -1 when it is not there.
inline long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field)) {
            return std::stol(line.substr(std::string_view(field).size()));
        }
    }
    return -1;
}
