// SPDX-License-Identifier: GPL-3.0-or-later

#include "Scaling.h"

namespace vcl::win32 {

int TScaling::Dpi() {
    static const int dpi = [] {
        HDC screen = GetDC(nullptr);
        // Falling back on 96 leaves layout pixels unscaled and keeps ToLayout from dividing by
        // zero.
        const int found = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
        if (screen) {
            ReleaseDC(nullptr, screen);
        }
        return found > 0 ? found : 96;
    }();
    return dpi;
}

int TScaling::ToDevice(int layout) {
    return MulDiv(layout, Dpi(), 96);
}

int TScaling::ToLayout(int device) {
    return MulDiv(device, 96, Dpi());
}

RECT TScaling::ToDevice(const TRect& layout) {
    // Edges are scaled, not sizes, so adjoining controls still meet. At 120 dpi, edges 1 and 2
    // become 1 and 3.
    return {ToDevice(layout.Left), ToDevice(layout.Top), ToDevice(layout.Right()), ToDevice(layout.Bottom())};
}

} // namespace vcl::win32
