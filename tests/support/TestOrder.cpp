// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/TestOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace testsupport {
namespace {

// Builds "Suite.Test" names, the form GoogleTest's filter takes, in the order GoogleTest holds
// them. The total counts also include disabled tests.
std::vector<std::string> DeclaredTests() {
    std::vector<std::string> names;
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *unit.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const testing::TestInfo& test = *suite.GetTestInfo(j);
            names.push_back(std::string(test.test_suite_name()) + "." + test.name());
        }
    }
    return names;
}

} // namespace

int RunTests(int argc, char** argv) {
    bool reverse = false;
    for (int i = 1; i < argc; ++i) {
        reverse = reverse || std::string_view(argv[i]) == "--reverse";
    }
    if (!reverse) {
        return RUN_ALL_TESTS();
    }
    const std::vector<std::string> names = DeclaredTests();
    // Having nothing to run counts as a failure, so an empty test program cannot pass.
    if (names.empty()) {
        return 1;
    }
    int result = 0;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        // The filter is narrowed to one name for each run, replacing any filter given on the
        // command line.
        GTEST_FLAG_SET(filter, *name);
        // A failure is only remembered, so the remaining tests still run.
        if (RUN_ALL_TESTS() != 0) {
            result = 1;
        }
    }
    return result;
}

} // namespace testsupport
