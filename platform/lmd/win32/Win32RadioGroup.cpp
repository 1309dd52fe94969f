// SPDX-License-Identifier: GPL-3.0-or-later

#include "Win32RadioGroup.h"

#include "Utf16.h"
#include "lmd/TLMDRadioGroup.h"

namespace lmd::win32 {

// Wraps the system's BUTTON window in its group box style; without WS_TABSTOP the Tab key passes
// over it.
TWin32RadioGroup::TWin32RadioGroup(TLMDRadioGroup& facade)
    : TControlHandle(facade, {L"BUTTON", WS_CLIPSIBLINGS | BS_GROUPBOX}) {}

void TWin32RadioGroup::SetCaption(std::string_view caption) {
    ApplyText(vcl::win32::Widen(caption));
}

} // namespace lmd::win32
