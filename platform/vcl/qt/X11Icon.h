// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <span>

namespace vcl::qt {

// A window icon as X11 window managers take it: the values of a window's _NET_WM_ICON property, for
// each size its width, its height and its pixels (32-bit ARGB, alpha in the top byte, not
// premultiplied), each value 32 bits in the machine's own byte order, wherever it lies (not
// necessarily on a 4-byte boundary); the small sizes first, SmallBytes long.
struct TX11Icon {
    std::span<const std::byte> Values;
    std::size_t SmallBytes = 0;
    // The values lie in read-only data mapped from the program's file (a resource compiled into it):
    // once sent, their pages are let go and read from the file again when next wanted, so that the
    // icon's pixels stay no longer in memory than it takes to send them.
    bool MappedFromFile = false;
};

} // namespace vcl::qt
