// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sys {

// The outcome of reading one value under HKEY_LOCAL_MACHINE.
struct TRegistryText {
    enum class TStatus {
        KeyNotOpened, // no registry, no such key, or it cannot be read
        NoValue,      // the key opens but has no such value
        NotText,      // the value exists but holds no text
        Text          // Value holds the text, unexpanded, up to its first NUL
    };
    TStatus Status = TStatus::KeyNotOpened;
    std::string Value; // UTF-8
};

// Local wall-clock time, as the user's time zone gives it.
struct TLocalTime {
    int Year = 1970;
    int Month = 1; // 1..12
    int Day = 1;   // 1..31
    int Hour = 0, Minute = 0, Second = 0;
    int DayOfWeek = 4; // 0 = Sunday .. 6 = Saturday
    int Millisecond = 0;
    bool Valid = true; // false when the clock could not be read as a local time; the fields then mean nothing
};

// The facts about the machine that the promotional window shows. Every call reads afresh.
class ISystemFacts {
public:
    virtual ~ISystemFacts() = default;

    virtual std::uint64_t PhysicalMemory() const = 0;     // bytes of RAM
    virtual std::uint64_t TotalVirtualMemory() const = 0; // user-mode address space of this process
    virtual std::uint64_t FreeVirtualMemory() const = 0;  // of that, what nothing is mapped at now
    virtual std::string ComputerName() const = 0;         // UTF-8; empty when there is none

    // key is relative to HKEY_LOCAL_MACHINE, e.g. "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion".
    virtual TRegistryText ReadMachineText(std::string_view key, std::string_view name) const = 0;

    virtual TLocalTime Now() const = 0;

    // Whether the system belongs to the NT family, settled once when the program starts. Wine
    // presents an NT system, so everywhere but on an old Windows this is true.
    virtual bool IsNtFamily() const { return true; }
};

// The key under HKEY_LOCAL_MACHINE that holds the registered owner and organisation.
std::string_view CurrentVersionKey(bool ntFamily);

// This machine's facts.
const ISystemFacts& RealSystemFacts();

} // namespace sys
