// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ControlHandle.h"
#include "vcl/backend/WidgetSet.h"

namespace vcl::win32 {

// A static text as the system's STATIC control: it wraps at word boundaries, breaks at CR LF, expands
// tabs to every eight average character widths and underlines the character after an '&'. With a
// focus control, Alt and its underlined character move the focus to that control.
class TWin32StaticText : public TControlHandle<backend::IStaticText> {
public:
    explicit TWin32StaticText(TStaticText& facade);

    void CaptionChanged() override;
    void TextChanged() override;
    TSize CaptionExtent() const override;
    void SetAlignment(TAlignment alignment) override;
    void SetAutoSize(bool autoSize) override;
    void SetFocusControl(backend::IControl* control) override;
    void SetFont(const TFont& font) override;

    // The control that Alt and this character (of either case) bring the focus to, or null.
    TChildWindow* AcceleratorTarget(wchar_t key) const;

private:
    void FitToCaption();

    TStaticText& facade_;
    TChildWindow* focusControl_ = nullptr;
    bool autoSize_ = false;
};

} // namespace vcl::win32
