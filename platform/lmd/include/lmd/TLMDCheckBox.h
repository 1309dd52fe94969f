// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "vcl/TControl.h"

#include <functional>
#include <string>
#include <string_view>

namespace lmd {

// Two-state check box: a 13 x 13 box 1 px in from the left, a 4 px gap, the caption; a click
// anywhere on the control toggles it.
class TLMDCheckBox : public vcl::TControl {
public:
    TLMDCheckBox(vcl::TForm& form, std::string name);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view caption);

    bool Checked() const;
    void SetChecked(bool checked);

    // After the user has toggled the box.
    std::function<void()> OnClick;
    // What the backend reports: the user toggled the box.
    void Toggled();

private:
    std::string caption_;
};

} // namespace lmd
