// SPDX-License-Identifier: GPL-3.0-or-later

#include "lmd/TLMDRadioGroup.h"

#include "lmd/backend/WidgetSet.h"

#include <utility>

namespace lmd {

// The frame knows nothing of the check boxes over it; it only creates and attaches its backend
// group.
TLMDRadioGroup::TLMDRadioGroup(vcl::TForm& form, std::string name) : TControl(form, std::move(name)) {
    Attach(backend::WidgetSet().CreateRadioGroup(*this));
}

void TLMDRadioGroup::SetCaption(std::string_view caption) {
    // Stored so that Caption() need not ask the backend.
    caption_ = caption;
    static_cast<backend::IGroup&>(Handle()).SetCaption(caption);
}

} // namespace lmd
