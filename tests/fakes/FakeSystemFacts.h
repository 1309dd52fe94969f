// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "RegistryNames.h"
#include "system/SystemFacts.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace sys {

// Facts that a test sets field by field. A key listed in Registry opens (names compare without regard
// to ASCII case or leading backslashes, as the registry does); a value listed under it is returned as given, any other
// value of that key is NoValue; a key not listed is KeyNotOpened.
struct FakeSystemFacts final : ISystemFacts {
    using TValues = std::map<std::string, TRegistryText, TRegistryNameLess>;

    std::uint64_t Physical = 536870912;
    std::uint64_t VirtualTotal = 2147352576;
    std::uint64_t VirtualFree = 2000000000;
    std::string Name = "TESTHOST";
    std::map<std::string, TValues, TRegistryKeyLess> Registry;
    TLocalTime Time;
    bool NtFamily = true;

    // How often each fact was asked for, so a test can tell a fresh read from a cached one.
    mutable int MemoryReads = 0;
    mutable int NameReads = 0;
    mutable int RegistryReads = 0;
    mutable int TimeReads = 0;

    // Shorthand for the common case: a text value under a key.
    void SetText(std::string_view key, std::string_view name, std::string_view text) {
        Registry[std::string(key)][std::string(name)] = {TRegistryText::TStatus::Text, std::string(text)};
    }

    std::uint64_t PhysicalMemory() const override { return ++MemoryReads, Physical; }
    std::uint64_t TotalVirtualMemory() const override { return ++MemoryReads, VirtualTotal; }
    std::uint64_t FreeVirtualMemory() const override { return ++MemoryReads, VirtualFree; }
    std::string ComputerName() const override { return ++NameReads, Name; }
    bool IsNtFamily() const override { return NtFamily; }
    TLocalTime Now() const override { return ++TimeReads, Time; }

    TRegistryText ReadMachineText(std::string_view key, std::string_view name) const override {
        ++RegistryReads;
        auto k = Registry.find(key);
        if (k == Registry.end()) {
            return {};
        }
        auto v = k->second.find(name);
        if (v == k->second.end()) {
            return {TRegistryText::TStatus::NoValue, {}};
        }
        return v->second;
    }
};

} // namespace sys
