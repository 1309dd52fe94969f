// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "vcl/TControl.h"

#include <functional>
#include <string>
#include <string_view>

namespace vcl {

// A push button that is never a default button: Enter and Space press it only while it has the focus.
class TButton : public TControl {
public:
    TButton(TForm& form, std::string name);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view caption);

    std::function<void()> OnClick;
    // What a press of the button does: OnClick, if set.
    void Click();

private:
    std::string caption_;
};

} // namespace vcl
