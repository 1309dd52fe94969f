// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <string>
#include <string_view>

namespace sys {

// What the user's locale (LC_ALL, LC_TIME, LANG) says about writing dates and times.
struct TLocaleTimeInfo {
    std::array<std::string, 7> LongDayNames;  // UTF-8, [0] = Sunday
    std::array<std::string, 7> ShortDayNames; // UTF-8, [0] = Sunday
    std::array<std::string, 12> LongMonthNames;
    std::array<std::string, 12> ShortMonthNames;
    std::string TimeSeparator = ":";
    std::string DateSeparator = "/";
};

// Read from the environment's locale; opened anew only when LC_ALL, LC_TIME, LANG or LOCPATH has
// changed since the last call.
TLocaleTimeInfo UserLocaleTimeInfo();

// The separators a strftime-style format uses: the first character after the first hour (or date)
// field that is neither part of a conversion nor a letter or digit; ":" (or "/") when there is none.
std::string TimeSeparatorOf(std::string_view timeFormat);
std::string DateSeparatorOf(std::string_view dateFormat);

} // namespace sys
