// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt backend's tests run on the offscreen platform (unless told to run on X11), unscaled, in the
// C locale.

#include "support/Environment.h"

#include <QLocale>
#include <QtGlobal>

#include <cstdlib>

namespace testsupport {

void PinEnvironment() {
    if (!std::getenv("STELVAR_TEST_ON_X11")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qputenv("LC_ALL", "C.UTF-8");
    QLocale::setDefault(QLocale::c());
}

} // namespace testsupport
