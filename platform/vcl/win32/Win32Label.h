// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ControlHandle.h"
#include "vcl/backend/WidgetSet.h"

namespace vcl {
class TTextControl;
}

namespace vcl::win32 {

// A label: a window of the backend's own class that draws only its text, so the form's background
// and the labels beneath it show through, in the flow its kind lays text out in. Its text is asked of
// its facade at every paint. The window's own text is the one it was made with, then what was last
// drawn, for assistive technology and for reading the window from outside; assistive technology reads
// it as a static text.
class TWin32Label : public TControlHandle<backend::ITextControl> {
public:
    enum class TFlow {
        Lines,     // from the top left, breaking only at line breaks
        SingleLine // one line from the top left, clipped
    };
    TWin32Label(TTextControl& facade, TFlow flow);

    void CaptionChanged() override;
    void TextChanged() override;
    TSize CaptionExtent() const override;
    void Invalidate() override;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc, const RECT& client) override;
    std::wstring TextAtCreation() override;
    UINT Flags() const;

    TTextControl& facade_;
    TFlow flow_;
    std::wstring lastDrawn_;
};

} // namespace vcl::win32
