// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "vcl/TControl.h"

#include <string>
#include <string_view>

namespace vcl {

// One-line edit box of fixed height that takes text of any length; entering it with Tab selects all
// of its text.
class TEdit : public TControl {
public:
    TEdit(TForm& form, std::string name);

    std::string Text() const;
    void SetText(std::string_view text);
};

} // namespace vcl
