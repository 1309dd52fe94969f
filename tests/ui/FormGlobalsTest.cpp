// SPDX-License-Identifier: GPL-3.0-or-later

#include "Forms.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The globals Form1 ... Form4 name the windows the application made, and nothing once they are gone.
class FormGlobalsTest : public testing::Test {
protected:
    void TearDown() override { uitest::DestroyForms(); }
};

TEST_F(FormGlobalsTest, GlobalsNameTheApplicationsForms) {
    uitest::CreateForms();
    const std::vector<vcl::TForm*> expected{Form1, Form2, Form3, Form4};
    EXPECT_EQ(vcl::Application->Forms(), expected);
    EXPECT_EQ(vcl::Application->MainForm(), Form1);
    uitest::DestroyForms();
    EXPECT_FALSE(Form1);
    EXPECT_FALSE(Form2);
    EXPECT_FALSE(Form3);
    EXPECT_FALSE(Form4);
}

class DestroyingOneWindow : public FormGlobalsTest, public testing::WithParamInterface<int> {};

TEST_P(DestroyingOneWindow, ClearsOnlyItsGlobal) {
    const int index = GetParam();
    uitest::CreateForms();
    const std::vector<vcl::TForm*> made{Form1, Form2, Form3, Form4};
    delete made[std::size_t(index)];
    const std::vector<vcl::TForm*> globals{Form1, Form2, Form3, Form4};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(globals[std::size_t(i)], i == index ? nullptr : made[std::size_t(i)]) << "Form" << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(EachForm, DestroyingOneWindow, testing::Range(0, 4),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Form" + std::to_string(info.param + 1);
                         });

// A second window of the same class, as a test may make, leaves the global to the first.
TEST_F(FormGlobalsTest, AnotherInstanceLeavesTheGlobalAlone) {
    uitest::CreateForms();
    TForm3* made = Form3;
    delete new TForm3();
    EXPECT_EQ(Form3, made);
    delete new TForm1();
    EXPECT_EQ(vcl::Application->MainForm(), Form1);
}

} // namespace
