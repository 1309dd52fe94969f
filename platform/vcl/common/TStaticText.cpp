// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/TStaticText.h"

#include "vcl/backend/WidgetSet.h"

#include <utility>

namespace vcl {

// Keeps alignment, auto-size and focus control in fields for the getters, and hands each new value
// to the backend handle attached in the constructor.
TStaticText::TStaticText(TForm& form, std::string name) : TTextControl(form, std::move(name)) {
    Attach(backend::WidgetSet().CreateStaticText(*this));
}

void TStaticText::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    static_cast<backend::IStaticText&>(Handle()).SetAlignment(alignment);
}

void TStaticText::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    static_cast<backend::IStaticText&>(Handle()).SetAutoSize(autoSize);
}

void TStaticText::SetFocusControl(TControl* control) {
    focusControl_ = control;
    // A null control is passed on as a null handle, since Handle() cannot be called on it.
    static_cast<backend::IStaticText&>(Handle()).SetFocusControl(control ? &control->Handle() : nullptr);
}

} // namespace vcl
