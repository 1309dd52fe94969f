// SPDX-License-Identifier: GPL-3.0-or-later

#include "Win32Edit.h"

#include "Utf16.h"
#include "vcl/TEdit.h"

namespace vcl::win32 {

TWin32Edit::TWin32Edit(TEdit& facade)
    : TControlHandle(facade, {L"EDIT", WS_CLIPSIBLINGS | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE}) {
    // No limit but the system's own (about two thousand million characters).
    SendMessageW(Window(), EM_SETLIMITTEXT, 0, 0);
}

std::string TWin32Edit::Text() const {
    const int length = GetWindowTextLengthW(Window());
    std::wstring text(std::size_t(length) + 1, L'\0');
    const int copied = GetWindowTextW(Window(), text.data(), length + 1);
    text.resize(std::size_t(copied));
    return Narrow(text);
}

void TWin32Edit::SetText(std::string_view text) {
    SetWindowTextW(Window(), Widen(text).c_str());
}

void TWin32Edit::EnteredByTab() {
    SendMessageW(Window(), EM_SETSEL, 0, -1);
}

} // namespace vcl::win32
