// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace vcl::win32 {

// The toolkit's texts are UTF-8; the window system's are UTF-16.
std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);

} // namespace vcl::win32
