// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Win32.h"

#include <cstdint>
#include <vector>

namespace testsupport::win32 {

struct TPixels {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Colours; // row by row from the top, 0x00RRGGBB

    bool operator==(const TPixels&) const = default;
};

// The window's client area, drawn afresh from what it and its controls hold: the window is brought
// above the others first (without activating it), so that no part of it is hidden while it is drawn.
TPixels ClientPixels(HWND window);

} // namespace testsupport::win32
