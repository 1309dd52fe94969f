// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/TLabel.h"

#include "vcl/backend/WidgetSet.h"

#include <utility>

namespace vcl {

// Only creates and attaches the backend label; caption handling is inherited from TTextControl.
TLabel::TLabel(TForm& form, std::string name) : TTextControl(form, std::move(name)) {
    Attach(backend::WidgetSet().CreateLabel(*this));
}

} // namespace vcl
