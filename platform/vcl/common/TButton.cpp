// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/TButton.h"

#include "vcl/backend/WidgetSet.h"

#include <utility>

namespace vcl {

// Pairs a stored caption with a backend button; the constructor must attach that handle before
// SetCaption runs, which casts it to IButton without a check.
TButton::TButton(TForm& form, std::string name) : TControl(form, std::move(name)) {
    Attach(backend::WidgetSet().CreateButton(*this));
}

void TButton::SetCaption(std::string_view caption) {
    caption_ = caption;
    static_cast<backend::IButton&>(Handle()).SetCaption(caption);
}

void TButton::Click() {
    if (OnClick) {
        OnClick();
    }
}

} // namespace vcl
