// SPDX-License-Identifier: GPL-3.0-or-later
// The Win32 backend's tests run with the C runtime in the C locale, and a test that crashes ends with
// its failure rather than waiting on the system's crash dialog. What a process cannot set for itself
// is the session's: the user's locale, whose weekday names the date label shows (English, as the
// Wine checks run them), and the density (96 dpi), which the backend reads once.

#include "support/Environment.h"

#include "Win32.h"

#include <clocale>

namespace testsupport {

void PinEnvironment() {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    std::setlocale(LC_ALL, "C");
}

} // namespace testsupport
