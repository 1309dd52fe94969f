// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ControlHandle.h"
#include "lmd/backend/WidgetSet.h"

namespace lmd::win32 {

// The captioned frame as the system's group box: an etched rectangle through the middle of the
// caption line, the caption at its top left. It never takes the focus.
class TWin32RadioGroup : public vcl::win32::TControlHandle<backend::IGroup> {
public:
    explicit TWin32RadioGroup(TLMDRadioGroup& facade);

    void SetCaption(std::string_view caption) override;
};

} // namespace lmd::win32
