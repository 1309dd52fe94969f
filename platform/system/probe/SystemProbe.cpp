// SPDX-License-Identifier: GPL-3.0-or-later
// Prints this machine's facts, one per line, and the registry values named on the command line:
//   system_probe RegisteredOwner RegisteredOrganization
#include "system/DateTimeFormat.h"
#include "system/Locale.h"
#include "system/SystemFacts.h"

#include <cstdio>
#include <string>

// Prints the facts from RealSystemFacts as name=value lines, then looks up each command-line
// argument as a value name under the key that CurrentVersionKey picks for the system's family. A
// value that cannot be read shows in its line's status, and the exit code is 0 all the same.
int main(int argc, char** argv) {
    const sys::ISystemFacts& facts = sys::RealSystemFacts();
    std::printf("PhysicalMemory=%llu\n", static_cast<unsigned long long>(facts.PhysicalMemory()));
    std::printf("TotalVirtualMemory=%llu\n", static_cast<unsigned long long>(facts.TotalVirtualMemory()));
    std::printf("FreeVirtualMemory=%llu\n", static_cast<unsigned long long>(facts.FreeVirtualMemory()));
    std::printf("ComputerName=%s\n", facts.ComputerName().c_str());
    std::printf("NtFamily=%d\n", facts.IsNtFamily() ? 1 : 0);
    std::printf("Now=%s\n",
                sys::FormatDateTime("dddd, dd.mm.yyyy hh:mm", facts.Now(), sys::UserLocaleTimeInfo()).c_str());
    // Indexed by the number of TStatus, so the order must follow that enumeration: NotText is 2
    // and picks the third name.
    static const char* const statusNames[] = {"KeyNotOpened", "NoValue", "NotText", "Text"};
    const std::string key(sys::CurrentVersionKey(facts.IsNtFamily()));
    for (int i = 1; i < argc; ++i) {
        const sys::TRegistryText value = facts.ReadMachineText(key, argv[i]);
        std::printf("%s=%s:%s\n", argv[i], statusNames[static_cast<int>(value.Status)], value.Value.c_str());
    }
    return 0;
}
