// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/TEdit.h"

#include "vcl/backend/WidgetSet.h"

#include <utility>

namespace vcl {

// Holds no text of its own: reads and writes go to the backend edit attached in the constructor,
// so Text() returns what the handle reports.
TEdit::TEdit(TForm& form, std::string name) : TControl(form, std::move(name)) {
    Attach(backend::WidgetSet().CreateEdit(*this));
}

std::string TEdit::Text() const {
    return static_cast<backend::IEdit&>(Handle()).Text();
}

void TEdit::SetText(std::string_view text) {
    static_cast<backend::IEdit&>(Handle()).SetText(text);
}

} // namespace vcl
