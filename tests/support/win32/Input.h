// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Win32.h"

#include <string_view>
#include <vector>

namespace testsupport::win32 {

// Input as the keyboard and the mouse give it (SendInput), so that it reaches whichever window the
// system routes it to, with the key states it keeps (GetKeyState) up to date.

// The key pressed and released while the modifiers (virtual keys, pressed in order) are held.
void SendKey(WORD key, const std::vector<WORD>& modifiers = {});
// Each UTF-16 unit typed as the keyboard types a character it has no key for.
void SendCharacters(std::wstring_view text);
// A left click at this point of the screen. When another window lies over the point, so that the
// mouse could not reach the target there, the target is sent the button messages the click would
// bring it, at that point of its client area.
void ClickAt(HWND target, POINT screen);

} // namespace testsupport::win32
