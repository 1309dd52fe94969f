// SPDX-License-Identifier: GPL-3.0-or-later

#include "system/DateTimeFormat.h"

#include <cctype>

namespace sys {
namespace {

// Turns a local time into text by walking a pattern once from left to right. Quoted text is copied
// as it stands, an am/pm marker picks its half, ':' and '/' become the locale's separators, and
// runs of d, m, y, h, n or s become numbers or names; other characters pass through. Two things
// depend on context: a marker anywhere outside quotes switches the hours to the 12-hour clock, and
// m means minutes straight after an hour field. Letters match in either case.
char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Zeros go between the sign and the digits, so -5 with two digits gives "-05". Widening before the
// negation keeps the lowest int from overflowing.
void AppendNumber(std::string& out, int value, int minDigits) {
    std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    if (value < 0) {
        out.push_back('-');
    }
    if (static_cast<int>(digits.size()) < minDigits) {
        out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
    }
    out += digits;
}

// Only the text is folded, so the prefix must be passed in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (Lower(text[i]) != prefix[i]) {
            return false;
        }
    }
    return true;
}

template <std::size_t N> const std::string& Pick(const std::array<std::string, N>& names, int index) {
    // Static because a reference to it is returned; an index out of range yields this empty
    // string.
    static const std::string none;
    return index >= 0 && static_cast<std::size_t>(index) < N ? names[static_cast<std::size_t>(index)] : none;
}

// A pattern with an am/pm field shows the hour on the 12-hour clock.
bool HasHalfDayField(std::string_view pattern) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\'' || c == '"') {
            const auto end = pattern.find(c, i + 1);
            if (end == std::string_view::npos) {
                // An unclosed quote makes the rest of the pattern literal, so no marker can follow
                // it.
                return false;
            }
            i = end;
        } else if (StartsWithNoCase(pattern.substr(i), "am/pm") || StartsWithNoCase(pattern.substr(i), "a/p")) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string FormatDateTime(std::string_view pattern, const TLocalTime& time, const TLocaleTimeInfo& locale) {
    std::string out;
    if (!time.Valid) {
        return out;
    }
    // Found out before the walk, since the marker usually comes after the hour it affects.
    const bool twelveHour = HasHalfDayField(pattern);
    char previousField = 0;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        const char field = Lower(c);
        if (c == '\'' || c == '"') {
            const auto end = pattern.find(c, i + 1);
            const auto stop = end == std::string_view::npos ? pattern.size() : end;
            out.append(pattern.substr(i + 1, stop - i - 1));
            i = end == std::string_view::npos ? pattern.size() : end + 1;
            continue;
        }
        if (field == 'a' &&
            (StartsWithNoCase(pattern.substr(i), "am/pm") || StartsWithNoCase(pattern.substr(i), "a/p"))) {
            const bool full = StartsWithNoCase(pattern.substr(i), "am/pm");
            // The half is cut from the pattern itself, which keeps its letter case: for "AM/PM" at
            // 15 hours, offset 3 and length 2 give "PM".
            const std::string_view written = pattern.substr(i + (time.Hour < 12 ? 0 : full ? 3 : 2), full ? 2 : 1);
            out.append(written);
            i += full ? 5 : 3;
            continue;
        }
        if (std::string_view("dmyhns").find(field) == std::string_view::npos) {
            if (c == ':') {
                out += locale.TimeSeparator;
            } else if (c == '/') {
                out += locale.DateSeparator;
            } else {
                out.push_back(c);
            }
            ++i;
            continue;
        }

        std::size_t count = 1;
        // A longer run splits into several fields: "hhh" is read as "hh" and then "h".
        const std::size_t most = field == 'd' || field == 'm' || field == 'y' ? 4 : 2;
        while (count < most && i + count < pattern.size() && Lower(pattern[i + count]) == field) {
            ++count;
        }
        i += count;
        const int n = static_cast<int>(count);
        switch (field) {
        case 'd':
            if (count <= 2) {
                AppendNumber(out, time.Day, n);
            } else {
                out += Pick(count == 3 ? locale.ShortDayNames : locale.LongDayNames, time.DayOfWeek);
            }
            break;
        case 'm':
            // Literals and am/pm markers leave previousField alone, so "mm" in "hh:mm" is minutes,
            // while in "hh:nn mm" the n field intervenes and it is the month.
            if (count <= 2 && previousField == 'h') {
                AppendNumber(out, time.Minute, n);
            } else if (count <= 2) {
                AppendNumber(out, time.Month, n);
            } else {
                out += Pick(count == 3 ? locale.ShortMonthNames : locale.LongMonthNames, time.Month - 1);
            }
            break;
        case 'y':
            if (count <= 2) {
                // The remainder of a negative year is negative, so 100 is added first: -1 gives
                // 99. A single 'y' also prints two digits, 2005 as "05".
                AppendNumber(out, ((time.Year % 100) + 100) % 100, 2);
            } else {
                AppendNumber(out, time.Year, 4);
            }
            break;
        case 'h': {
            int hour = time.Hour;
            if (twelveHour) {
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                hour = hour % 12 == 0 ? 12 : hour % 12;
            }
            AppendNumber(out, hour, n);
            break;
        }
        case 'n':
            AppendNumber(out, time.Minute, n);
            break;
        case 's':
            AppendNumber(out, time.Second, n);
            break;
        }
        previousField = field;
    }
    return out;
}

} // namespace sys
