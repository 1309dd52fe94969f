// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ControlHandle.h"
#include "vcl/backend/WidgetSet.h"

#include <string>

namespace vcl::win32 {

// A push button as the system's BUTTON control. The system draws a push button's caption in the
// window-text colour alone; a button whose font has another colour is drawn by the backend, with the
// system's own button face and focus rectangle, and keeps the control's keyboard use and its name
// and role for assistive technology.
class TWin32Button : public TControlHandle<backend::IButton> {
public:
    explicit TWin32Button(TButton& facade);

    void SetCaption(std::string_view caption) override;
    void SetFont(const TFont& font) override;

private:
    void Command(WORD notification) override;
    bool DrawItem(const DRAWITEMSTRUCT& item) override;

    TButton& facade_;
};

} // namespace vcl::win32
