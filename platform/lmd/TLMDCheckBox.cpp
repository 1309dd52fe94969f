// SPDX-License-Identifier: GPL-3.0-or-later

#include "lmd/TLMDCheckBox.h"

#include "lmd/backend/WidgetSet.h"

#include <utility>

namespace lmd {

TLMDCheckBox::TLMDCheckBox(vcl::TForm& form, std::string name) : TControl(form, std::move(name)) {
    Attach(backend::WidgetSet().CreateCheckBox(*this));
}

// The caption is kept here as well as in the widget, so Caption() answers without asking the
// backend.
void TLMDCheckBox::SetCaption(std::string_view caption) {
    caption_ = caption;
    static_cast<backend::ICheckBox&>(Handle()).SetCaption(caption);
}

// The backend holds the only copy of the checked state.
bool TLMDCheckBox::Checked() const {
    return static_cast<backend::ICheckBox&>(Handle()).Checked();
}

void TLMDCheckBox::SetChecked(bool checked) {
    static_cast<backend::ICheckBox&>(Handle()).SetChecked(checked);
}

void TLMDCheckBox::Toggled() {
    // Calling an empty std::function would throw, so a box without a handler is skipped.
    if (OnClick) {
        OnClick();
    }
}

} // namespace lmd
