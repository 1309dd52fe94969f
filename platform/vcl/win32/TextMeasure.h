// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Win32.h"
#include "vcl/Geometry.h"

#include <string>

namespace vcl::win32 {

// The size a text covers in a font, laid out with the DrawText flags given on the screen, in layout
// pixels. It needs no window: a control is measured before its window is made.
TSize MeasureText(const std::wstring& text, HFONT font, UINT flags);

} // namespace vcl::win32
