// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "system/SystemFacts.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace sys {

// What reading a hive may cost, whatever the input.
// A hive longer than this is not read: reading gives up once it has taken more bytes than this.
inline constexpr std::uint64_t HiveByteLimit = std::uint64_t{512} << 20;
// A line longer than this (without its line end) is passed over to its end, unread.
inline constexpr std::size_t HiveLineLimit = 256 * 1024;
// A value whose data, gathered over continuation lines, grows longer than this is passed over too.
inline constexpr std::size_t HiveValueLimit = 256 * 1024;

// The HKEY_LOCAL_MACHINE hive that Windows programs on this machine see: system.reg in the Wine
// prefix ($WINEPREFIX, or ~/.wine). Empty when there is none: no home can be found, or the prefix
// or home is not an absolute path (Wine then refuses to start).
std::string WineMachineHivePath();

// Bytes asked of each read of a hive file, and the most a caller may ask for.
inline constexpr std::size_t HiveReadSize = 64 * 1024;
inline constexpr std::size_t MaxHiveReadSize = 1024 * 1024;

// What one reading of a hive took.
struct THiveReadStatistics {
    std::uint64_t BytesRead = 0;   // of the input
    std::uint64_t Reads = 0;       // calls of read(), the last one that found the end included
    std::size_t PeakHeldBytes = 0; // the most bytes the reader's buffers held at once, read buffer included
};

// One value from a hive held in memory.
TRegistryText ReadHiveText(std::string_view hive, std::string_view key, std::string_view name,
                           THiveReadStatistics* statistics = nullptr);

// One value from a hive file, opened read-only and read from start to end in reads of HiveReadSize
// bytes (or, when readSizes is given, of those sizes in turn, each up to MaxHiveReadSize). A file
// that does not exist, is not a regular file, cannot be read or is longer than HiveByteLimit counts
// as a key that cannot be opened. The answer is the same as from the same bytes in memory.
TRegistryText ReadHiveFileText(const std::string& path, std::string_view key, std::string_view name,
                               THiveReadStatistics* statistics = nullptr, std::span<const std::size_t> readSizes = {});

} // namespace sys
