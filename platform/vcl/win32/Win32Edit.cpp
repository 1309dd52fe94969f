// SPDX-License-Identifier: GPL-3.0-or-later

#include "Win32Edit.h"

#include "Utf16.h"
#include "vcl/TEdit.h"

namespace vcl::win32 {

TWin32Edit::TWin32Edit(TEdit& facade)
    : TControlHandle(facade, {L"EDIT", WS_CLIPSIBLINGS | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE}) {}

// No limit but the system's own (about two thousand million characters).
void TWin32Edit::WindowCreated() {
    SendMessageW(ExistingWindow(), EM_SETLIMITTEXT, 0, 0);
}

std::string TWin32Edit::Text() const {
    return Narrow(WindowText());
}

void TWin32Edit::SetText(std::string_view text) {
    ApplyText(Widen(text));
}

void TWin32Edit::EnteredByTab() {
    SendMessageW(ExistingWindow(), EM_SETSEL, 0, -1);
}

} // namespace vcl::win32
