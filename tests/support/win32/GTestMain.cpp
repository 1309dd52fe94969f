// SPDX-License-Identifier: GPL-3.0-or-later
// main() for the GoogleTest ui tests on the Win32 backend: the environment pinned and the project's
// application object made, so that every machine runs the tests alike.

#include "support/Environment.h"
#include "support/TestOrder.h"
#include "vcl/TApplication.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testsupport::PinEnvironment();
    vcl::TApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return testsupport::RunTests(argc, argv);
}
