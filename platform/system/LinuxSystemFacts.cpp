#include "PlatformSystemFacts.h"

#include "LinuxLocalTime.h"

#include "VirtualMemory.h"
#include "system/WineRegistry.h"

#include <climits>
#include <ctime>

#include <sys/sysinfo.h>
#include <unistd.h>

namespace sys {

std::uint64_t TPlatformSystemFacts::PhysicalMemory() const {
    struct sysinfo info {};
    if (::sysinfo(&info) != 0) {
        return 0;
    }
    return static_cast<std::uint64_t>(info.totalram) * (info.mem_unit ? info.mem_unit : 1);
}

std::uint64_t TPlatformSystemFacts::TotalVirtualMemory() const {
    return UserAddressSpaceSize();
}

std::uint64_t TPlatformSystemFacts::FreeVirtualMemory() const {
    return FreeAddressSpace();
}

std::string TPlatformSystemFacts::ComputerName() const {
    // Room for the longest name the kernel allows and its NUL; glibc fails rather than cut a name
    // that does not fit with its NUL.
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name) != 0) {
        return {};
    }
    name[HOST_NAME_MAX] = '\0';
    return name;
}

TRegistryText TPlatformSystemFacts::ReadMachineText(std::string_view key, std::string_view name) const {
    return ReadHiveFileText(WineMachineHivePath(), key, name);
}

TLocalTime LocalTimeAt(std::int64_t seconds, long nanoseconds) {
    TLocalTime time;
    std::tm local{};
    const std::time_t moment = static_cast<std::time_t>(seconds);
    // glibc gives years up to INT_MAX + 1900 in tm_year; those past INT_MAX itself do not fit either.
    if (moment != seconds || nanoseconds < 0 || nanoseconds >= 1000000000 || !::localtime_r(&moment, &local) ||
        local.tm_year > INT_MAX - 1900) {
        time.Valid = false;
        return time;
    }
    time.Year = local.tm_year + 1900;
    time.Month = local.tm_mon + 1;
    time.Day = local.tm_mday;
    time.Hour = local.tm_hour;
    time.Minute = local.tm_min;
    time.Second = local.tm_sec;
    time.DayOfWeek = local.tm_wday;
    time.Millisecond = static_cast<int>(nanoseconds / 1000000);
    return time;
}

TLocalTime TPlatformSystemFacts::Now() const {
    timespec now{};
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0) {
        TLocalTime none;
        none.Valid = false;
        return none;
    }
    return LocalTimeAt(now.tv_sec, now.tv_nsec);
}

bool TPlatformSystemFacts::IsNtFamily() const {
    return true;
}

const ISystemFacts& RealSystemFacts() {
    static const TPlatformSystemFacts facts;
    return facts;
}

} // namespace sys
