// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "vcl/TTextControl.h"

namespace vcl {

// A plain label: its text from the top left, breaking only at line breaks, on the window's background.
// It shows its caption as it is (final, as TStaticText is).
class TLabel final : public TTextControl {
public:
    TLabel(TForm& form, std::string name);
};

} // namespace vcl
