// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/Geometry.h"

#include <algorithm>

namespace vcl {

// Halves the leftover space on each axis: area 101, outer 50 gives 25.
TPoint CentredOrigin(TSize area, TSize outer) {
    return {std::max(0, (area.Width - outer.Width) / 2), std::max(0, (area.Height - outer.Height) / 2)};
}

} // namespace vcl
