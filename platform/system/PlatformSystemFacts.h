// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "system/SystemFacts.h"

namespace sys {

// The facts as the system the program runs on gives them, one implementation for each system: on
// Linux (LinuxSystemFacts.cpp) the registry is the one Wine shows Windows programs; on Windows
// (WindowsSystemFacts.cpp) the memory status, the computer name and the registry itself.
class TPlatformSystemFacts final : public ISystemFacts {
public:
    std::uint64_t PhysicalMemory() const override;
    std::uint64_t TotalVirtualMemory() const override;
    std::uint64_t FreeVirtualMemory() const override;
    std::string ComputerName() const override;
    TRegistryText ReadMachineText(std::string_view key, std::string_view name) const override;
    TLocalTime Now() const override;
    bool IsNtFamily() const override;
};

} // namespace sys
