// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Win32.h"
#include "vcl/Geometry.h"

namespace vcl::win32 {

// Layouts are in pixels at 96 dpi; a window is scaled to the screen's density as it is made. The
// density is read once: the program declares itself aware of it system-wide, not per monitor.
class TScaling {
public:
    static int Dpi();
    static int ToDevice(int layout);
    static int ToLayout(int device);
    static RECT ToDevice(const TRect& layout);
};

} // namespace vcl::win32
