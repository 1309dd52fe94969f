// SPDX-License-Identifier: GPL-3.0-or-later

#ifdef _WIN32

#include "PlatformSystemFacts.h"

#include "Unicode.h"

#include <vector>

#include <windows.h>

namespace sys {
namespace {

// Answers the questions of ISystemFacts from the Win32 API. The three memory methods each take one
// field of a new MemoryStatus snapshot, so their figures may come from slightly different moments.
// Text goes to the wide-character calls through Wide and comes back as UTF-8, and ReadMachineText
// holds its key open through TRegistryKey for the length of one query.
std::wstring Wide(std::string_view utf8) {
    const std::u16string text = Utf8ToUtf16(utf8);
    return std::wstring(text.begin(), text.end());
}

std::string Utf8(const wchar_t* text, std::size_t length) {
    return Utf16ToUtf8(std::u16string(text, text + length));
}

MEMORYSTATUSEX MemoryStatus() {
    MEMORYSTATUSEX status{};
    // The call fails unless dwLength holds the size of the structure beforehand.
    status.dwLength = sizeof status;
    if (!::GlobalMemoryStatusEx(&status)) {
        MEMORYSTATUS old{};
        old.dwLength = sizeof old;
        ::GlobalMemoryStatus(&old);
        status.ullTotalPhys = old.dwTotalPhys;
        status.ullTotalVirtual = old.dwTotalVirtual;
        status.ullAvailVirtual = old.dwAvailVirtual;
    }
    return status;
}

// Owns an open registry key and closes it on leaving scope, so that every return path in
// ReadMachineText releases it. Get may be used only when Opened is true.
class TRegistryKey {
public:
    TRegistryKey(HKEY root, const std::wstring& path)
        : opened_(::RegOpenKeyExW(root, path.c_str(), 0, KEY_QUERY_VALUE, &key_) == ERROR_SUCCESS) {}
    ~TRegistryKey() {
        if (opened_) {
            ::RegCloseKey(key_);
        }
    }
    TRegistryKey(const TRegistryKey&) = delete;
    TRegistryKey& operator=(const TRegistryKey&) = delete;
    bool Opened() const { return opened_; }
    HKEY Get() const { return key_; }

private:
    // Must stay declared before opened_: members are initialised in this order, and opened_'s
    // initialiser writes the handle here, which a later initialisation of key_ would reset to
    // null.
    HKEY key_{};
    bool opened_;
};

} // namespace

// Told once, before main: the system's family does not change while the program runs.
const bool NtFamily = (::GetVersion() & 0x80000000u) == 0;

bool TPlatformSystemFacts::IsNtFamily() const {
    return NtFamily;
}

std::uint64_t TPlatformSystemFacts::PhysicalMemory() const {
    return MemoryStatus().ullTotalPhys;
}

std::uint64_t TPlatformSystemFacts::TotalVirtualMemory() const {
    return MemoryStatus().ullTotalVirtual;
}

std::uint64_t TPlatformSystemFacts::FreeVirtualMemory() const {
    return MemoryStatus().ullAvailVirtual;
}

std::string TPlatformSystemFacts::ComputerName() const {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    // Going in, the length is the buffer's capacity with the NUL; coming back, it is the name's
    // length without it.
    DWORD length = MAX_COMPUTERNAME_LENGTH + 1;
    if (!::GetComputerNameW(name, &length)) {
        return {};
    }
    return Utf8(name, length);
}

TRegistryText TPlatformSystemFacts::ReadMachineText(std::string_view key, std::string_view name) const {
    while (!key.empty() && key.front() == '\\') {
        key.remove_prefix(1);
    }
    const TRegistryKey opened(HKEY_LOCAL_MACHINE, Wide(key));
    if (!opened.Opened()) {
        return {};
    }
    const std::wstring valueName = Wide(name);
    std::vector<BYTE> data;
    DWORD type = 0;
    LONG status = ERROR_MORE_DATA;
    // When the buffer is too small the call puts the needed size in size, and the next turn asks
    // again with that much. It loops rather than retrying once because the value may grow between
    // two calls.
    for (DWORD size = 256; status == ERROR_MORE_DATA;) {
        data.resize(size);
        status = ::RegQueryValueExW(opened.Get(), valueName.c_str(), nullptr, &type, data.data(), &size);
        data.resize(size);
    }
    if (status != ERROR_SUCCESS) {
        return {TRegistryText::TStatus::NoValue, {}};
    }
    if (type != REG_SZ && type != REG_EXPAND_SZ) {
        return {TRegistryText::TStatus::NotText, {}};
    }
    std::u16string text;
    // Each unit is built low byte first, so the bytes 41 00 give U+0041; an odd byte at the end is
    // dropped.
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
        text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
    }
    // Stored text may or may not carry its closing NUL, so the size alone does not tell where it
    // ends.
    if (auto nul = text.find(u'\0'); nul != std::u16string::npos) {
        text.resize(nul);
    }
    return {TRegistryText::TStatus::Text, Utf16ToUtf8(text)};
}

TLocalTime TPlatformSystemFacts::Now() const {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    TLocalTime time;
    time.Year = now.wYear;
    time.Month = now.wMonth;
    time.Day = now.wDay;
    time.Hour = now.wHour;
    time.Minute = now.wMinute;
    time.Second = now.wSecond;
    time.DayOfWeek = now.wDayOfWeek;
    time.Millisecond = now.wMilliseconds;
    return time;
}

const ISystemFacts& RealSystemFacts() {
    static const TPlatformSystemFacts facts;
    return facts;
}

} // namespace sys

#endif
