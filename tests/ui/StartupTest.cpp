// SPDX-License-Identifier: GPL-3.0-or-later

#include "Forms.h"

#include "vcl/TButton.h"
#include "vcl/TEdit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The questionnaire right after start-up: where the focus is, what Space does, where Tab goes.
class StartupTest : public testing::Test {
protected:
    void SetUp() override {
        uitest::CreateForms();
        ASSERT_TRUE(uitest::ShowMainForm());
    }

    void TearDown() override { uitest::DestroyForms(); }
};

// Nothing has touched the window since it was first shown.
TEST_F(StartupTest, FirstFocusIsTraitOneAndSpaceTicksIt) {
    EXPECT_EQ(driver::FocusedControl(), Form1->LMDCheckBoxes[0]);
    driver::PressKey(driver::TKey::Space);
    EXPECT_TRUE(Form1->LMDCheckBoxes[0]->Checked());
    for (std::size_t n = 1; n < Form1->LMDCheckBoxes.size(); ++n) {
        EXPECT_FALSE(Form1->LMDCheckBoxes[n]->Checked()) << "trait " << n + 1;
    }
    driver::PressKey(driver::TKey::Space);
    EXPECT_FALSE(Form1->LMDCheckBoxes[0]->Checked());
}

// Tab runs through the traits, the name box and the five buttons, then back to trait 1;
// Shift+Tab goes the same way backwards.
class TabSequence : public StartupTest, public testing::WithParamInterface<bool> {};

TEST_P(TabSequence, VisitsEveryControlOnce) {
    const bool backwards = GetParam();
    std::vector<std::string> expected;
    for (int n = 1; n <= engine::TraitCount; ++n) {
        expected.push_back("LMDCheckBox" + std::to_string(n));
    }
    for (const char* name : {"Edit1", "Button1", "Button2", "Button3", "Button4", "Button5"}) {
        expected.emplace_back(name);
    }
    if (backwards) {
        std::reverse(expected.begin(), expected.end());
    }
    expected.push_back(expected.front());

    ASSERT_TRUE(driver::FocusControl(*Form1->LMDCheckBoxes[0]));
    EXPECT_EQ(driver::FocusedControl(), Form1->LMDCheckBoxes[0]);
    if (backwards) {
        driver::PressKey(driver::TKey::Tab, driver::Shift);
    }
    std::vector<std::string> visited;
    for (std::size_t step = 0; step < expected.size(); ++step) {
        ASSERT_TRUE(driver::FocusedControl()) << "step " << step;
        visited.push_back(uitest::FocusedName());
        driver::PressKey(driver::TKey::Tab, backwards ? driver::Shift : driver::NoModifier);
    }
    EXPECT_EQ(visited, expected);
}

INSTANTIATE_TEST_SUITE_P(Directions, TabSequence, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "ShiftTab" : "Tab");
});

// Entering the name box with Tab selects all of its text, ready to be typed over.
TEST_F(StartupTest, TabIntoNameSelectsIt) {
    ASSERT_TRUE(driver::FocusControl(*Form1->LMDCheckBoxes.back()));
    driver::PressKey(driver::TKey::Tab);
    EXPECT_EQ(driver::FocusedControl(), Form1->Edit1);
    EXPECT_EQ(driver::SelectedText(*Form1->Edit1), "Игнат Звягин");
    driver::TypeText("Ян");
    EXPECT_EQ(Form1->Edit1->Text(), "Ян");
}

// At their designed sizes the windows hold all their controls: no scroll bars.
class NoScrollBarsAtDesignedSize : public StartupTest, public testing::WithParamInterface<const char*> {};

TEST_P(NoScrollBarsAtDesignedSize, AllControlsInView) {
    vcl::TForm* window = uitest::FormNamed(GetParam());
    ASSERT_TRUE(window);
    window->Show();
    ASSERT_TRUE(driver::WaitUntilOnScreen(*window));
    const vcl::TSize view = driver::ClientViewSize(*window);
    std::vector<std::string> outside;
    for (const std::unique_ptr<vcl::TControl>& control : window->Controls()) {
        const vcl::TRect r = control->BoundsRect();
        if (r.Right() > view.Width || r.Bottom() > view.Height) {
            outside.push_back(control->Name() + " " + std::to_string(r.Left) + "," + std::to_string(r.Top) + " " +
                              std::to_string(r.Width) + "x" + std::to_string(r.Height));
        }
    }
    EXPECT_EQ(outside, std::vector<std::string>{});
    EXPECT_FALSE(driver::ScrollBarsShown(*window));
    window->Hide();
}

// The questionnaire, the result and the exit question.
INSTANTIATE_TEST_SUITE_P(Windows, NoScrollBarsAtDesignedSize, testing::Values("Form1", "Form3", "Form4"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
