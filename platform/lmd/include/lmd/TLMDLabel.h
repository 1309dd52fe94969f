// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "vcl/TTextControl.h"

namespace lmd {

// Fixed-size transparent label: one line from the top left, clipped, no ellipsis; tabs advance to
// stops every eight average character widths. Derived labels compose the text they draw afresh at
// every paint (DisplayText).
class TLMDLabel : public vcl::TTextControl {
public:
    TLMDLabel(vcl::TForm& form, std::string name);
};

} // namespace lmd
