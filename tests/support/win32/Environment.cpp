// SPDX-License-Identifier: GPL-3.0-or-later
// The Win32 backend's tests run in the C locale, and a test that crashes ends with its failure
// rather than waiting on the system's crash dialog. The density is the Wine prefix's (96 dpi unless
// a test session sets another), which the backend reads once.

#include "support/Environment.h"

#include "Win32.h"

#include <clocale>

namespace testsupport {

void PinEnvironment() {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    std::setlocale(LC_ALL, "C");
}

} // namespace testsupport
