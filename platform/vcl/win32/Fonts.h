// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Win32.h"
#include "vcl/Graphics.h"

#include <string>

namespace vcl::win32 {

// The GDI fonts of the layouts' fonts, made once each at the screen's density and kept for the
// program's life. The faces the layouts name are Windows' own, but for the titling face, which
// Windows lacks: the program carries a stand-in for it and adds it for itself alone.
class TFonts {
public:
    static HFONT Get(const TFont& font);
    // Adds the stand-in face from the program's resources; without it, GDI's nearest face stands in.
    static void AddPrivateFaces();
    static void RemovePrivateFaces();
    // The face a font asks GDI for.
    static std::wstring FaceFor(const TFont& font);
    static COLORREF TextColor(const TFont& font);
};

// A system colour (high bit set) as the system gives it now, any other as it is.
COLORREF ToColorRef(TColor color);

} // namespace vcl::win32
