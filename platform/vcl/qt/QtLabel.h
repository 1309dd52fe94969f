#pragma once

#include "vcl/TTextControl.h"

namespace vcl {

// A plain label with a font of its own: its text from the top left, breaking only at line
// breaks, '&' drawn as an accelerator mark, on the window's background.
class TLabel : public TTextControl {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent);
};

} // namespace vcl
