// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string_view>

namespace sys {

// The size of this process's user-mode address space: the architecture's user address space, or
// RLIMIT_AS when that is set and smaller.
std::uint64_t UserAddressSpaceSize();

// Bytes below limit that the ranges listed in a /proc/<pid>/maps text cover. [vsyscall] lies
// outside the user address space and is not counted.
std::uint64_t MappedBytesBelow(std::string_view maps, std::uint64_t limit);

// Of the user address space, what nothing is mapped at now. Under RLIMIT_AS, the limit less all
// that is mapped.
std::uint64_t FreeAddressSpace();

} // namespace sys
