// SPDX-License-Identifier: GPL-3.0-or-later

#include "Callgrind.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace startup {
namespace {

// "(3) /usr/lib/x.so" defines name 3, a later "(3)" refers to it.
std::string Name(const std::string& value, std::map<long, std::string>& names) {
    if (value.size() < 3 || value[0] != '(') {
        return value;
    }
    const std::size_t close = value.find(')');
    if (close == std::string::npos) {
        return value;
    }
    const long id = std::stol(value.substr(1, close - 1));
    if (close + 1 < value.size()) {
        names[id] = value.substr(close + 2);
    }
    return names[id];
}

// The last number on a cost line is the instruction count: Ir is the only event collected.
std::uint64_t Cost(const std::string& line) {
    const std::size_t last = line.find_last_of(' ');
    return last == std::string::npos ? 0 : std::stoull(line.substr(last + 1));
}

} // namespace

std::optional<std::uint64_t> TotalInstructions(const std::string& profile) {
    std::ifstream in(profile);
    std::string line;
    std::optional<std::uint64_t> total;
    while (std::getline(in, line)) {
        for (const char* key : {"totals: ", "summary: "}) {
            if (line.rfind(key, 0) == 0) {
                total = std::stoull(line.substr(std::string(key).size()));
            }
        }
    }
    return total;
}

std::map<std::string, std::uint64_t> InstructionsByObject(const std::string& profile) {
    std::ifstream in(profile);
    std::map<long, std::string> objectNames;
    std::map<std::string, std::uint64_t> byObject;
    std::string object, line;
    bool callCost = false;
    while (std::getline(in, line)) {
        if (line.empty()) {
            continue;
        }
        const char first = line[0];
        if (std::isdigit(static_cast<unsigned char>(first)) || first == '+' || first == '-' || first == '*') {
            // The line after calls= is the cost of the call, counted where it was spent.
            if (!callCost) {
                byObject[object] += Cost(line);
            }
            callCost = false;
            continue;
        }
        callCost = line.rfind("calls=", 0) == 0;
        if (line.rfind("ob=", 0) == 0) {
            object = Name(line.substr(3), objectNames);
        } else if (line.rfind("cob=", 0) == 0) {
            Name(line.substr(4), objectNames);
        }
    }
    return byObject;
}

} // namespace startup
