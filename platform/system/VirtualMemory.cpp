// SPDX-License-Identifier: GPL-3.0-or-later

#include "VirtualMemory.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace sys {
namespace {

// Works out how large the process's user address space is and how much of it has nothing mapped.
// FreeAddressSpace takes the total from UserAddressSpaceSize, reads the process's own maps text
// into a string, lets MappedBytesBelow add up the ranges in it and returns the difference. Nothing
// is kept between calls, so each call reads the limit and the maps again.
std::uint64_t ArchitectureUserAddressSpace() {
#if defined(__x86_64__)
    // The kernel keeps the top page below the canonical-address hole for itself.
    return (std::uint64_t{1} << 47) - 4096;
#elif defined(__aarch64__)
    return std::uint64_t{1} << 48;
#else
    return sizeof(void*) == 4 ? std::uint64_t{1} << 32 : std::uint64_t{1} << 47;
#endif
}

std::string ReadWholeFile(const char* path) {
    std::string text;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return text;
    }
    // Files under /proc report a size of zero, so the text is gathered in chunks until read finds
    // the end.
    char chunk[16384];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // An error ends the loop just as the end of the file does, so the text read up to then is
        // returned.
        if (got <= 0) {
            break;
        }
        text.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

} // namespace

std::uint64_t UserAddressSpaceSize() {
    std::uint64_t size = ArchitectureUserAddressSpace();
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        size = std::min<std::uint64_t>(size, limit.rlim_cur);
    }
    return size;
}

std::uint64_t MappedBytesBelow(std::string_view maps, std::uint64_t limit) {
    std::uint64_t mapped = 0;
    while (!maps.empty()) {
        const auto end = maps.find('\n');
        const std::string_view line = maps.substr(0, end);
        // A last line without a newline takes all that is left; npos + 1 would wrap to 0 and the
        // loop would never end.
        maps.remove_prefix(end == std::string_view::npos ? maps.size() : end + 1);

        if (line.find("[vsyscall]") != std::string_view::npos) {
            continue;
        }
        std::uint64_t first = 0, last = 0;
        const char* const stop = line.data() + line.size();
        auto [dash, e1] = std::from_chars(line.data(), stop, first, 16);
        if (e1 != std::errc() || dash == stop || *dash != '-') {
            continue;
        }
        auto [after, e2] = std::from_chars(dash + 1, stop, last, 16);
        if (e2 != std::errc() || last <= first) {
            continue;
        }
        // Cutting both ends at the limit counts only the part below it: with limit 0x3000, the
        // range 2000-5000 adds 0x1000 and 4000-5000 adds 0.
        mapped += std::min(last, limit) - std::min(first, limit);
    }
    return mapped;
}

std::uint64_t FreeAddressSpace() {
    // Every user mapping counts against RLIMIT_AS wherever it lies, so under a limit all of them
    // are taken off, not only those at addresses below it.
    const std::uint64_t total = UserAddressSpaceSize();
    const std::uint64_t mapped = MappedBytesBelow(ReadWholeFile("/proc/self/maps"), ArchitectureUserAddressSpace());
    // The subtraction is unsigned, so a mapped sum at or above the total must give 0 rather than
    // wrap.
    return mapped < total ? total - mapped : 0;
}

} // namespace sys
