// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "system/Locale.h"
#include "system/SystemFacts.h"

#include <string>
#include <string_view>

namespace sys {

// Formats a time with a date-time pattern ("dddd, dd.mm.yyyy hh:mm"): d dd ddd dddd, m mm mmm mmmm
// (minutes when they follow an hour field), yy yyyy, h hh, n nn, s ss, quoted literals, ':' and '/'
// as the locale's separators; every other character is copied. A time that is not Valid formats as
// nothing.
std::string FormatDateTime(std::string_view pattern, const TLocalTime& time, const TLocaleTimeInfo& locale);

} // namespace sys
