// SPDX-License-Identifier: GPL-3.0-or-later

#include "Utf16.h"

#include "Win32.h"

namespace vcl::win32 {

std::wstring Widen(std::string_view text) {
    // The conversion call reports failure for a zero length, so empty text is answered here.
    if (text.empty()) {
        return {};
    }
    // The first call measures, the second fills. With the length passed explicitly, the view needs
    // no terminator and none is counted: the two bytes of "é" give a size of 1.
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(std::size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), size);
    return wide;
}

std::string Narrow(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), narrow.data(), size, nullptr, nullptr);
    return narrow;
}

} // namespace vcl::win32
