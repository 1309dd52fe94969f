// SPDX-License-Identifier: GPL-3.0-or-later
// Linked with the program's own start-up, ui/Project1.cpp: from the moment the application object
// exists no timer can be had, and the message box that start-up shows is answered as a person would,
// after its text has been written to standard output.

#include "support/Driver.h"
#include "vcl/backend/WidgetSet.h"

#include <cstdio>
#include <functional>
#include <string>

namespace {

void Report(const std::string& line) {
    std::fputs((line + '\n').c_str(), stdout);
    std::fflush(stdout);
}

[[maybe_unused]] const bool Prepared = [] {
    driver::WhenApplicationStarts([] {
        vcl::backend::SetTimerStarter([](int, std::function<void()>) { return nullptr; });
        driver::AnswerMessageBoxes([](const std::string& text) { Report("message: " + text); },
                                   [](const std::string& formName) { Report("window shown: " + formName); });
    });
    return true;
}();

} // namespace
