// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace sys {

// Conversions between the registry's UTF-16 and the UTF-8 the rest of the program speaks. Broken
// input (a lone surrogate, a stray byte) becomes U+FFFD rather than being dropped or passed on.
void AppendUtf8(std::string& out, char32_t codePoint);
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

} // namespace sys
