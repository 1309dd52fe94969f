// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ControlHandle.h"
#include "vcl/backend/WidgetSet.h"

namespace vcl::win32 {

// The one-line edit box as the system's EDIT control, taking text of any length.
class TWin32Edit : public TControlHandle<backend::IEdit> {
public:
    explicit TWin32Edit(TEdit& facade);

    std::string Text() const override;
    void SetText(std::string_view text) override;

private:
    void EnteredByTab() override;
    void WindowCreated() override;
};

} // namespace vcl::win32
