// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>

namespace vcl::backend {

// A tab in a caption advances to the next default tab stop; the stops lie every eight average
// character widths of the font, counted from the left edge of the text's rectangle. Windows' own
// text drawing (DT_EXPANDTABS) keeps the same stops; a backend that lays text out itself takes them
// from here.
constexpr int TabStopAverageWidths = 8;

constexpr int TabStopWidth(int averageCharWidth) {
    return TabStopAverageWidths * std::max(1, averageCharWidth);
}

} // namespace vcl::backend
