// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/TControl.h"

#include "vcl/TForm.h"
#include "vcl/backend/WidgetSet.h"

#include <utility>

namespace vcl {

// Keeps a control's name and font itself and passes bounds, visibility and focus straight to the
// backend handle. The handle is null until a derived constructor calls Attach, so nothing that
// reaches through it may run earlier.
TControl::TControl(TForm& form, std::string name) : form_(form), name_(std::move(name)) {}

TControl::~TControl() = default;

void TControl::Attach(std::unique_ptr<backend::IControl> handle) {
    handle_ = std::move(handle);
}

TRect TControl::BoundsRect() const {
    return handle_->Bounds();
}

void TControl::SetBoundsRect(const TRect& bounds) {
    handle_->SetBounds(bounds);
}

bool TControl::Visible() const {
    return handle_->Visible();
}

void TControl::SetVisible(bool visible) {
    handle_->SetVisible(visible);
}

const TFont& TControl::Font() const {
    // Falls back to the form's design font by reference; nothing is stored in font_.
    return font_ ? *font_ : form_.Design().Font;
}

void TControl::SetFont(const TFont& font) {
    font_ = font;
    handle_->SetFont(font);
}

bool TControl::CanFocus() const {
    return handle_->CanFocus();
}

bool TControl::Focused() const {
    return handle_->Focused();
}

void TControl::SetFocus() {
    handle_->SetFocus();
}

} // namespace vcl
