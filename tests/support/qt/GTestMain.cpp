// SPDX-License-Identifier: GPL-3.0-or-later
// main() for the GoogleTest ui tests on the Qt backend: the environment pinned, the project's
// application object, the Fusion style and the layouts' default font, so that every machine runs the
// tests alike.

#include "QtTestMain.h"
#include "support/TestOrder.h"

#include <QApplication>
#include <QStyleFactory>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testsupport::PinEnvironment();
    vcl::TApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    testsupport::PinFonts();
    testing::InitGoogleTest(&argc, argv);
    return testsupport::RunTests(argc, argv);
}
