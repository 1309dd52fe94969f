// SPDX-License-Identifier: GPL-3.0-or-later

#include "lmd/TLMDLabel.h"

#include "lmd/backend/WidgetSet.h"

#include <utility>

namespace lmd {

TLMDLabel::TLMDLabel(vcl::TForm& form, std::string name) : TTextControl(form, std::move(name)) {
    // For a derived label this runs before the derived members exist.
    Attach(backend::WidgetSet().CreateLabel(*this));
}

} // namespace lmd
