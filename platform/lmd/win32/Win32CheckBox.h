// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ControlHandle.h"
#include "lmd/backend/WidgetSet.h"

namespace lmd::win32 {

// The check box as the system's two-state BUTTON control, its box and caption at the top left, one
// pixel in from the left edge; a click anywhere on it toggles it, and so does Space while it has the
// focus. Assistive technology reads it as the system's check box: its caption, role and state.
class TWin32CheckBox : public vcl::win32::TControlHandle<backend::ICheckBox> {
public:
    explicit TWin32CheckBox(TLMDCheckBox& facade);

    void SetCaption(std::string_view caption) override;
    bool Checked() const override;
    void SetChecked(bool checked) override;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Command(WORD notification) override;
    void WindowCreated() override;

    TLMDCheckBox& facade_;
    // The state until the window is made; from then on the window's.
    bool checked_ = false;
};

} // namespace lmd::win32
