// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "system/SystemFacts.h"

#include <cstdint>

namespace sys {

// The local time at a moment given as seconds and nanoseconds since the epoch; not Valid when it
// cannot be told (a moment whose year does not fit, or a broken time zone).
TLocalTime LocalTimeAt(std::int64_t seconds, long nanoseconds);

} // namespace sys
