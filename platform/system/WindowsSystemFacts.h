#pragma once

#include "system/SystemFacts.h"

namespace sys {

// The facts as Windows gives them: the memory status, the computer name and the registry itself.
class TWindowsSystemFacts final : public ISystemFacts {
public:
    TWindowsSystemFacts();

    std::uint64_t PhysicalMemory() const override;
    std::uint64_t TotalVirtualMemory() const override;
    std::uint64_t FreeVirtualMemory() const override;
    std::string ComputerName() const override;
    TRegistryText ReadMachineText(std::string_view key, std::string_view name) const override;
    TLocalTime Now() const override;
    bool IsNtFamily() const override { return ntFamily_; }

private:
    bool ntFamily_;
};

} // namespace sys
