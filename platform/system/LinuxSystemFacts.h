#pragma once

#include "system/SystemFacts.h"

#include <cstdint>

namespace sys {

// The local time at a moment given as seconds and nanoseconds since the epoch; not Valid when it
// cannot be told (a moment whose year does not fit, or a broken time zone).
TLocalTime LocalTimeAt(std::int64_t seconds, long nanoseconds);

// The facts as Linux gives them; the registry is the one Wine shows Windows programs here.
class TLinuxSystemFacts final : public ISystemFacts {
public:
    std::uint64_t PhysicalMemory() const override;
    std::uint64_t TotalVirtualMemory() const override;
    std::uint64_t FreeVirtualMemory() const override;
    std::string ComputerName() const override;
    TRegistryText ReadMachineText(std::string_view key, std::string_view name) const override;
    TLocalTime Now() const override;
};

} // namespace sys
