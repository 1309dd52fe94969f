// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The process made alike on every machine before the application object exists: the backend's
// platform, locale, scaling and the like. Each backend implements it once (support/qt/, support/win32/).

namespace testsupport {

void PinEnvironment();

} // namespace testsupport
