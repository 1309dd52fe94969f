// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace vcl {

// Places and sizes in layout pixels (96 dpi) unless said otherwise.
struct TPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint&) const = default;
};

struct TSize {
    int Width = 0;
    int Height = 0;
    bool operator==(const TSize&) const = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
    TPoint TopLeft() const { return {Left, Top}; }
    TSize Size() const { return {Width, Height}; }
    bool operator==(const TRect&) const = default;
};

// Top-left corner that centres an outer size within an area; integer division, negatives become 0.
TPoint CentredOrigin(TSize area, TSize outer);

} // namespace vcl
