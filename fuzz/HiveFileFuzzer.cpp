// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds a hive to the reader through a real file, in reads of sizes the input chooses, and checks
// that the answer is the one read from the same bytes in memory.
//
// The input is: one byte n, then n % 8 read sizes of two bytes each (none: the reader's own reads);
// one byte s, and when it is not zero three more: a position (two bytes) and a filler byte; then the
// hive. When s is not zero, s * 16 KiB of the filler are put into the hive at the position (taken
// modulo its length), so that hives of up to 4 MiB, with lines far longer than the reader keeps, are
// within easy reach.
#include "system/WineRegistry.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

class TInput {
public:
    TInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    std::uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    std::string_view Rest() const {
        return m_at < m_size ? std::string_view(reinterpret_cast<const char*>(m_data) + m_at, m_size - m_at)
                             : std::string_view();
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// One file for the whole run, rewritten for every input.
const std::string& HivePath() {
    static const std::string path = [] {
        const char* directory = std::getenv("TMPDIR");
        std::string pattern = std::string(directory && *directory ? directory : "/tmp") + "/hive-fuzz-XXXXXX";
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0)
            std::abort();
        ::close(fd);
        std::atexit([] { ::unlink(HivePath().c_str()); });
        return pattern;
    }();
    return path;
}

void WriteHive(std::string_view hive) {
    const int fd = ::open(HivePath().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        std::abort();
    while (!hive.empty()) {
        const ssize_t n = ::write(fd, hive.data(), hive.size());
        if (n <= 0)
            std::abort();
        hive.remove_prefix(static_cast<std::size_t>(n));
    }
    ::close(fd);
}

bool Same(const sys::TRegistryText& a, const sys::TRegistryText& b) {
    return a.Status == b.Status && a.Value == b.Value;
}

void Check(const std::string& hive, const std::vector<std::size_t>& readSizes, std::string_view key,
           std::string_view name) {
    sys::THiveReadStatistics fileStats;
    const sys::TRegistryText fromFile = sys::ReadHiveFileText(HivePath(), key, name, &fileStats, readSizes);
    const sys::TRegistryText fromMemory = sys::ReadHiveText(hive, key, name);
    if (!Same(fromFile, fromMemory)) {
        std::fprintf(stderr, "file says %d \"%s\", memory says %d \"%s\"\n", static_cast<int>(fromFile.Status),
                     fromFile.Value.c_str(), static_cast<int>(fromMemory.Status), fromMemory.Value.c_str());
        std::abort();
    }
    const bool text = fromFile.Status == sys::TRegistryText::TStatus::Text;
    if ((!text && !fromFile.Value.empty()) || fromFile.Value.find('\0') != std::string::npos)
        std::abort();
    // A hive is read to its end; anything else no further than the read that shows it is not one.
    const bool isHive = hive.starts_with("WINE REGISTRY Version 2");
    std::size_t largestRead = sys::HiveReadSize;
    if (!readSizes.empty()) {
        largestRead = 1;
        for (std::size_t size : readSizes)
            largestRead = std::max(largestRead, size);
    }
    if (isHive ? fileStats.BytesRead != hive.size() : fileStats.BytesRead > 24 + largestRead)
        std::abort();
    // One read, one line, a value's data and its text: a few megabytes at most.
    if (fileStats.PeakHeldBytes > largestRead + 8 * sys::HiveLineLimit)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TInput input(data, size);
    std::vector<std::size_t> readSizes(input.Byte() % 8);
    for (std::size_t& readSize : readSizes) {
        const unsigned value = input.Byte() << 8 | input.Byte();
        // Mostly small reads, which cut lines and the signature anywhere; now and then reads of up
        // to 512 KiB, longer than any line is kept.
        readSize = value & 0x8000 ? ((value & 0x7FFF) << 4) + 1 : (value & 0x7FFF) % 97 + 1;
    }
    const std::uint8_t stretch = input.Byte();
    std::size_t at = 0;
    char filler = 0;
    if (stretch) {
        at = static_cast<std::size_t>(input.Byte() << 8 | input.Byte());
        filler = static_cast<char>(input.Byte());
    }
    std::string hive(input.Rest());
    if (stretch)
        hive.insert(hive.empty() ? 0 : at % (hive.size() + 1), std::size_t{stretch} * 16384, filler);

    WriteHive(hive);
    Check(hive, readSizes, "Software\\Microsoft\\Windows NT\\CurrentVersion", "RegisteredOwner");
    Check(hive, readSizes, "\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "RegisteredOrganization");
    Check(hive, readSizes, "A", "");
    return 0;
}
