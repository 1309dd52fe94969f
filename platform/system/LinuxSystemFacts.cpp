#include "LinuxSystemFacts.h"

#include "VirtualMemory.h"
#include "WineRegistry.h"

#include <climits>
#include <ctime>

#include <sys/sysinfo.h>
#include <unistd.h>

namespace sys {

std::uint64_t TLinuxSystemFacts::PhysicalMemory() const {
    struct sysinfo info {};
    if (::sysinfo(&info) != 0)
        return 0;
    return static_cast<std::uint64_t>(info.totalram) * (info.mem_unit ? info.mem_unit : 1);
}

std::uint64_t TLinuxSystemFacts::TotalVirtualMemory() const {
    return UserAddressSpaceSize();
}

std::uint64_t TLinuxSystemFacts::FreeVirtualMemory() const {
    return FreeAddressSpace();
}

std::string TLinuxSystemFacts::ComputerName() const {
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

TRegistryText TLinuxSystemFacts::ReadMachineText(std::string_view key, std::string_view name) const {
    return ReadHiveFileText(WineMachineHivePath(), key, name);
}

TLocalTime TLinuxSystemFacts::Now() const {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    ::localtime_r(&now.tv_sec, &local);
    TLocalTime time;
    time.Year = local.tm_year + 1900;
    time.Month = local.tm_mon + 1;
    time.Day = local.tm_mday;
    time.Hour = local.tm_hour;
    time.Minute = local.tm_min;
    time.Second = local.tm_sec;
    time.DayOfWeek = local.tm_wday;
    time.Millisecond = static_cast<int>(now.tv_nsec / 1000000);
    return time;
}

const ISystemFacts& RealSystemFacts() {
    static const TLinuxSystemFacts facts;
    return facts;
}

} // namespace sys
