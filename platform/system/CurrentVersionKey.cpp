// SPDX-License-Identifier: GPL-3.0-or-later

#include "system/SystemFacts.h"

namespace sys {

// Picks the registry path of the Windows version details, which differs between the NT family and
// the rest.
std::string_view CurrentVersionKey(bool ntFamily) {
    return ntFamily ? "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"
                    : "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
}

} // namespace sys
