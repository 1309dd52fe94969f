// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "vcl/TControl.h"

#include <string>
#include <string_view>

namespace lmd {

// Captioned frame with no items: an etched rectangle through the middle of the caption line, the
// caption 8 px in from the left. Never takes the focus. The check boxes lying over it are its members
// to assistive technology.
class TLMDRadioGroup : public vcl::TControl {
public:
    TLMDRadioGroup(vcl::TForm& form, std::string name);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view caption);

private:
    std::string caption_;
};

} // namespace lmd
