#pragma once

#include "SystemFacts.h"

#include <string>
#include <string_view>

namespace sys {

// The HKEY_LOCAL_MACHINE hive that Windows programs on this machine see: system.reg in the Wine
// prefix ($WINEPREFIX, or ~/.wine). Empty when no home can be found.
std::string WineMachineHivePath();

// One value from a hive held in memory.
TRegistryText ReadHiveText(std::string_view hive, std::string_view key, std::string_view name);

// One value from a hive file, opened read-only and read only as far as needed. A file that does
// not exist, is not a regular file or cannot be read counts as a key that cannot be opened.
TRegistryText ReadHiveFileText(const std::string& path, std::string_view key, std::string_view name);

} // namespace sys
