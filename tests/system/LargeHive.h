// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Large hives of ordinary-looking keys, made quickly: one block of COM class keys, as Wine writes
// them, repeated to the size wanted, with whatever the caller puts after them.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace hivefixture {

inline constexpr std::string_view Header =
    "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n";

// About blockBytes of keys, each with a time line and two values; every key line is different.
inline std::string OtherKeys(std::size_t blockBytes) {
    std::string block;
    std::uint32_t state = 2463534242u;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    char key[160];
    while (block.size() < blockBytes) {
        const std::uint32_t a = next(), b = next(), c = next();
        std::snprintf(key, sizeof key,
                      "[Software\\\\Classes\\\\CLSID\\\\{%08X-%04X-%04X-%04X-%04X%08X}\\\\InprocServer32] 1797936032\n",
                      a, b >> 16, b & 0xFFFF, c >> 16, c & 0xFFFF, next());
        block += key;
        block += "#time=1dd9200de6c21ea\n@=\"C:\\\\windows\\\\system32\\\\ole32.dll\"\n\"ThreadingModel\"=\"Both\"\n\n";
    }
    return block;
}

// Writes Header, then the block of other keys again and again until at least otherBytes are
// written, then tail. Returns the file's size, or 0 when it could not be written.
inline std::uint64_t WriteLargeHive(const std::string& path, std::uint64_t otherBytes, std::string_view tail) {
    const std::string block = OtherKeys(1 << 20);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return 0;
    }
    std::uint64_t written = 0;
    auto put = [&](std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd, bytes.data(), bytes.size());
            if (n <= 0) {
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(n));
            written += static_cast<std::uint64_t>(n);
        }
        return true;
    };
    bool ok = put(Header);
    while (ok && written < otherBytes) {
        ok = put(block);
    }
    ok = ok && put(tail);
    ok = ::close(fd) == 0 && ok;
    return ok ? written : 0;
}

} // namespace hivefixture
