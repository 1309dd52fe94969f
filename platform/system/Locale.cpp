// SPDX-License-Identifier: GPL-3.0-or-later

#include "system/Locale.h"

#include "Unicode.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <cwchar>
#include <mutex>
#include <optional>
#include <string_view>

#include <langinfo.h>
#include <locale.h>

// Only glibc has the wide-character items; elsewhere the narrow ones are read. STELVAR_NARROW_LANGINFO
// takes the narrow way on glibc too, so that a test can build and run it there.
#if defined(__GLIBC__) && !defined(STELVAR_NARROW_LANGINFO)
#define STELVAR_WIDE_LANGINFO 1
#endif

namespace sys {
namespace {

// The first of the wide items, where there are any; elsewhere they are never read.
#ifdef STELVAR_WIDE_LANGINFO
constexpr nl_item WideDay1 = _NL_WDAY_1;
constexpr nl_item WideAbbreviatedDay1 = _NL_WABDAY_1;
constexpr nl_item WideMonth1 = _NL_WMON_1;
constexpr nl_item WideAbbreviatedMonth1 = _NL_WABMON_1;
constexpr nl_item WideTimeFormat = _NL_WT_FMT;
constexpr nl_item WideDateFormat = _NL_WD_FMT;
#else
constexpr nl_item WideDay1 = 0;
constexpr nl_item WideAbbreviatedDay1 = 0;
constexpr nl_item WideMonth1 = 0;
constexpr nl_item WideAbbreviatedMonth1 = 0;
constexpr nl_item WideTimeFormat = 0;
constexpr nl_item WideDateFormat = 0;
#endif

class TTimeLocale {
public:
    TTimeLocale() : locale_(::newlocale(LC_TIME_MASK, "", nullptr)) {
        // A locale that the environment names but that is not installed reads as the C locale.
        if (!locale_) {
            locale_ = ::newlocale(LC_TIME_MASK, "C", nullptr);
        }
    }
    ~TTimeLocale() {
        if (locale_) {
            ::freelocale(locale_);
        }
    }
    TTimeLocale(const TTimeLocale&) = delete;
    TTimeLocale& operator=(const TTimeLocale&) = delete;

    // The item as UTF-8 whatever the locale's own character set. glibc keeps every text item also
    // as wide characters; those are read where they exist. Elsewhere the narrow item is taken as it
    // is, which is UTF-8 in a UTF-8 locale (the only kind musl has).
    std::string Item([[maybe_unused]] nl_item narrow, [[maybe_unused]] nl_item wide) const {
        if (!locale_) {
            return {};
        }
#ifdef STELVAR_WIDE_LANGINFO
        const auto* text = reinterpret_cast<const wchar_t*>(::nl_langinfo_l(wide, locale_));
        std::string out;
        for (; text && *text; ++text) {
            AppendUtf8(out, static_cast<char32_t>(*text));
        }
        return out;
#else
        const char* text = ::nl_langinfo_l(narrow, locale_);
        return text ? text : "";
#endif
    }

private:
    locale_t locale_;
};

// The first character after the first of the given fields that is neither part of a conversion
// nor a letter or digit. The composite times (%T, %R, %r) all use ':', which is the fallback.
std::string SeparatorAfter(std::string_view expanded, std::string_view fields, std::string fallback) {
    bool afterField = false;
    for (std::size_t i = 0; i < expanded.size(); ++i) {
        const char c = expanded[i];
        if (c == '%') {
            std::size_t j = i + 1;
            while (j < expanded.size() && std::string_view("_-0^#EO").find(expanded[j]) != std::string_view::npos) {
                ++j;
            }
            if (j < expanded.size() && fields.find(expanded[j]) != std::string_view::npos) {
                afterField = true;
            }
            i = j;
            continue;
        }
        if (!afterField || std::isalnum(static_cast<unsigned char>(c))) {
            continue;
        }
        std::size_t length = 1;
        while (i + length < expanded.size() && (static_cast<unsigned char>(expanded[i + length]) & 0xC0) == 0x80) {
            ++length;
        }
        return std::string(expanded.substr(i, length));
    }
    return fallback;
}

// The environment that chooses the time locale and where its files are found. A variable that is
// not set differs from one that is set but empty.
using TLocaleSetting = std::array<std::optional<std::string>, 4>;

TLocaleSetting CurrentLocaleSetting() {
    TLocaleSetting setting;
    const char* const names[] = {"LC_ALL", "LC_TIME", "LANG", "LOCPATH"};
    for (std::size_t i = 0; i < setting.size(); ++i) {
        if (const char* value = std::getenv(names[i])) {
            setting[i] = value;
        }
    }
    return setting;
}

TLocaleTimeInfo ReadLocaleTimeInfo() {
    const TTimeLocale locale;
    TLocaleTimeInfo info;
    for (int i = 0; i < 7; ++i) {
        info.LongDayNames[i] = locale.Item(DAY_1 + i, WideDay1 + i);
        info.ShortDayNames[i] = locale.Item(ABDAY_1 + i, WideAbbreviatedDay1 + i);
    }
    for (int i = 0; i < 12; ++i) {
        info.LongMonthNames[i] = locale.Item(MON_1 + i, WideMonth1 + i);
        info.ShortMonthNames[i] = locale.Item(ABMON_1 + i, WideAbbreviatedMonth1 + i);
    }
    info.TimeSeparator = TimeSeparatorOf(locale.Item(T_FMT, WideTimeFormat));
    info.DateSeparator = DateSeparatorOf(locale.Item(D_FMT, WideDateFormat));
    return info;
}

} // namespace

// Opening a locale is costly (and, with LOCPATH, glibc keeps a little of every opening for good), so
// it is opened again only when the setting has changed since the last call.
TLocaleTimeInfo UserLocaleTimeInfo() {
    static std::mutex guard;
    static std::optional<TLocaleSetting> lastSetting;
    static TLocaleTimeInfo lastInfo;
    TLocaleSetting setting = CurrentLocaleSetting();
    const std::lock_guard lock(guard);
    if (setting != lastSetting) {
        lastInfo = ReadLocaleTimeInfo();
        lastSetting = std::move(setting);
    }
    return lastInfo;
}

std::string TimeSeparatorOf(std::string_view timeFormat) {
    return SeparatorAfter(timeFormat, "HIkl", ":");
}

std::string DateSeparatorOf(std::string_view dateFormat) {
    return SeparatorAfter(dateFormat, "dembyYF", "/");
}

} // namespace sys
