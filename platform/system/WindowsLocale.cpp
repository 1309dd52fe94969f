// SPDX-License-Identifier: GPL-3.0-or-later

#ifdef _WIN32

#include "system/Locale.h"

#include "Unicode.h"

#include <windows.h>

namespace sys {
namespace {

// Fills the date and time texts from the Windows user's locale, one GetLocaleInfoW query per item,
// each converted to UTF-8. An item that cannot be read leaves its name empty.
std::string UserLocaleText(LCTYPE item) {
    wchar_t text[128] = {};
    const int length = ::GetLocaleInfoW(LOCALE_USER_DEFAULT, item, text, 128);
    // The length counts the closing NUL, so 1 is an empty text and 0 a failure.
    if (length <= 1) {
        return {};
    }
    return Utf16ToUtf8(std::u16string(text, text + length - 1));
}

} // namespace

TLocaleTimeInfo UserLocaleTimeInfo() {
    TLocaleTimeInfo info;
    // Windows numbers the days from Monday; these tables start on Sunday.
    for (int i = 0; i < 7; ++i) {
        // Sunday, i = 0, gives 6, the last day constant; Monday, i = 1, gives 0.
        const int fromMonday = (i + 6) % 7;
        info.LongDayNames[i] = UserLocaleText(LOCALE_SDAYNAME1 + fromMonday);
        info.ShortDayNames[i] = UserLocaleText(LOCALE_SABBREVDAYNAME1 + fromMonday);
    }
    for (int i = 0; i < 12; ++i) {
        info.LongMonthNames[i] = UserLocaleText(LOCALE_SMONTHNAME1 + i);
        info.ShortMonthNames[i] = UserLocaleText(LOCALE_SABBREVMONTHNAME1 + i);
    }
    // An empty answer keeps the default separator.
    if (std::string separator = UserLocaleText(LOCALE_STIME); !separator.empty()) {
        info.TimeSeparator = separator;
    }
    if (std::string separator = UserLocaleText(LOCALE_SDATE); !separator.empty()) {
        info.DateSeparator = separator;
    }
    return info;
}

} // namespace sys

#endif
