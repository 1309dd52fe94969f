// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The registered tests run in the order asked for, all in this process, so that each test must pass
// whatever the tests before it left behind.

namespace testsupport {

// After testing::InitGoogleTest: with --reverse among the arguments, the tests run one at a time from
// the last declared to the first, otherwise as GoogleTest's own flags say. The result is RUN_ALL_TESTS'.
int RunTests(int argc, char** argv);

} // namespace testsupport
