// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Win32.h"
#include "vcl/Geometry.h"

#include <string>

namespace vcl::win32 {

// The size a text covers in a font, laid out with the DrawText flags given in the window's own
// device context, in layout pixels.
TSize MeasureText(HWND window, const std::wstring& text, HFONT font, UINT flags);

} // namespace vcl::win32
