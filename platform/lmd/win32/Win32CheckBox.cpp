// SPDX-License-Identifier: GPL-3.0-or-later

#include "Win32CheckBox.h"

#include "Utf16.h"
#include "lmd/TLMDCheckBox.h"

namespace lmd::win32 {

TWin32CheckBox::TWin32CheckBox(TLMDCheckBox& facade)
    : TControlHandle(facade, {L"BUTTON", WS_CLIPSIBLINGS | WS_TABSTOP | BS_AUTOCHECKBOX | BS_TOP | BS_LEFT}),
      facade_(facade) {}

void TWin32CheckBox::SetCaption(std::string_view caption) {
    ApplyText(vcl::win32::Widen(caption));
}

bool TWin32CheckBox::Checked() const {
    if (!ExistingWindow()) {
        return checked_;
    }
    return SendMessageW(ExistingWindow(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TWin32CheckBox::SetChecked(bool checked) {
    checked_ = checked;
    if (ExistingWindow()) {
        SendMessageW(ExistingWindow(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

void TWin32CheckBox::WindowCreated() {
    if (checked_) {
        SendMessageW(ExistingWindow(), BM_SETCHECK, BST_CHECKED, 0);
    }
}

// The system has toggled the box already.
void TWin32CheckBox::Command(WORD notification) {
    if (notification == BN_CLICKED) {
        facade_.Toggled();
    }
}

} // namespace lmd::win32
