#pragma once

#include "vcl/TTextControl.h"

namespace vcl {

// A plain label: its text from the top left, breaking only at line breaks, on the window's background.
class TLabel : public TTextControl {
public:
    TLabel(TForm& form, std::string name);
};

} // namespace vcl
