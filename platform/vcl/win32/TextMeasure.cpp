// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextMeasure.h"

#include "Scaling.h"

namespace vcl::win32 {

namespace {

// One memory device context like the screen's, made once: unlike a window's, it costs the window
// system nothing to have.
HDC MeasuringContext() {
    static HDC const dc = CreateCompatibleDC(nullptr);
    return dc;
}

} // namespace

TSize MeasureText(const std::wstring& text, HFONT font, UINT flags) {
    HDC dc = MeasuringContext();
    HGDIOBJ previous = SelectObject(dc, font);
    RECT bounds{0, 0, 0, 0};
    if (!text.empty()) {
        DrawTextW(dc, text.c_str(), int(text.size()), &bounds, flags | DT_CALCRECT);
    } else {
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        bounds.bottom = metrics.tmHeight;
    }
    SelectObject(dc, previous);
    return {TScaling::ToLayout(bounds.right - bounds.left), TScaling::ToLayout(bounds.bottom - bounds.top)};
}

} // namespace vcl::win32
