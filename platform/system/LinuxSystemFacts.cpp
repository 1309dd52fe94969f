// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlatformSystemFacts.h"

#include "LinuxLocalTime.h"

#include "VirtualMemory.h"
#include "system/WineRegistry.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <unistd.h>

namespace sys {
namespace {

// Whether TZ names a file that is there but is not a regular file (a FIFO, a device, a directory).
// The C library would open and read it as a time zone file at the first local time, and opening a
// FIFO blocks until someone writes to it. The file is found as the C library finds it: TZ with a
// leading ':' dropped, empty meaning "Universal", a relative name under TZDIR or the system's zone
// directory.
bool TimeZoneIsNoFile() {
    const char* zone = std::getenv("TZ");
    if (!zone) {
        return false;
    }
    if (*zone == ':') {
        ++zone;
    }
    std::string path = *zone ? zone : "Universal";
    if (path.front() != '/') {
        const char* directory = std::getenv("TZDIR");
        path = std::string(directory && *directory ? directory : "/usr/share/zoneinfo") + "/" + path;
    }
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

// The time in UTC, worked out here: the C library's own conversions, gmtime_r too, first read the time
// zone that TZ names.
bool UtcAt(std::int64_t seconds, std::tm& fields) {
    constexpr std::int64_t DaySeconds = 86400;
    std::int64_t days = seconds / DaySeconds;
    std::int64_t inDay = seconds % DaySeconds;
    if (inDay < 0) {
        inDay += DaySeconds;
        --days;
    }
    // Days to a civil date, counted in eras of 400 years from 1 March of the year 0.
    const std::int64_t shifted = days + 719468;
    const std::int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const std::int64_t dayOfEra = shifted - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const std::int64_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    if (year > INT_MAX || year < std::int64_t(INT_MIN) + 1900) {
        return false;
    }
    fields = {};
    fields.tm_year = int(year - 1900);
    fields.tm_mon = int(month - 1);
    fields.tm_mday = int(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    fields.tm_hour = int(inDay / 3600);
    fields.tm_min = int(inDay / 60 % 60);
    fields.tm_sec = int(inDay % 60);
    fields.tm_wday = int(((days % 7) + 11) % 7); // 1 January 1970 was a Thursday
    return true;
}

} // namespace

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
    // A TZ that names no time zone file counts as unset: the time is told in UTC.
    const bool told = moment == seconds && nanoseconds >= 0 && nanoseconds < 1000000000 &&
                      (TimeZoneIsNoFile() ? UtcAt(seconds, local) : ::localtime_r(&moment, &local) != nullptr);
    if (!told || local.tm_year > INT_MAX - 1900) {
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
