// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// main() for widget tests: Qt's offscreen platform, 96 dpi, the C locale, the Fusion style, the
// layouts' default font, and the project's application object, so that every machine runs the
// tests alike.

#include "QtGraphics.h"
#include "support/Environment.h"
#include "vcl/TApplication.h"

#include <QApplication>

#include <QStyleFactory>
#include <QTest>

namespace testsupport {

// The application font is the layouts' default one ("MS Sans Serif", 11 px, through its stand-in),
// so that text metrics in tests do not depend on the desktop's font settings.
inline void PinFonts() {
    QApplication::setFont(vcl::qt::ToQFont(vcl::TFont{}));
}

} // namespace testsupport

#define STELVAR_QTEST_MAIN(TestObject)                                                                                 \
    int main(int argc, char** argv) {                                                                                  \
        testsupport::PinEnvironment();                                                                                 \
        vcl::TApplication app(argc, argv);                                                                             \
        QApplication::setStyle(QStyleFactory::create("Fusion"));                                                       \
        testsupport::PinFonts();                                                                                       \
        TestObject test;                                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
