// SPDX-License-Identifier: GPL-3.0-or-later

#include "Forms.h"

#include "vcl/TButton.h"
#include "vcl/TEdit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// "выход" and the question it asks.
class ExitTest : public testing::Test {
protected:
    // Installs a counter in place of the program's real ending, so a "ДА!" can be checked as a
    // number and the test process carries on. It is set before the forms are created.
    void SetUp() override {
        vcl::Application->SetEndAtOnce([this] { ++endRequests_; });
        uitest::CreateForms();
        ASSERT_TRUE(uitest::ShowMainForm());
    }

    void TearDown() override {
        uitest::DestroyForms();
        // The installed function captures this fixture, so it must be taken out before the fixture
        // is destroyed, and only after the forms that could call it are gone.
        vcl::Application->SetEndAtOnce({});
    }

    int endRequests_ = 0;
};

// The question has never been shown, so the focus waits on "ДА!" and Enter answers it at once.
TEST_F(ExitTest, FirstShowingFocusesYesAndEnterEnds) {
    driver::Click(*Form1->Button3);
    ASSERT_TRUE(driver::WaitUntilActive(*Form4));
    EXPECT_EQ(driver::FocusedControl(), Form4->Button1);
    driver::PressKey(driver::TKey::Enter);
    EXPECT_EQ(endRequests_, 1);
    // Counting ends nothing, so the question is still open and is put away by hand.
    Form4->Hide();
}

// One answer to the question: the button pressed, how many end requests it must cause and whether
// the window stays visible afterwards.
struct TAnswer {
    const char* Case;
    const char* Button;
    int EndRequests;
    bool StillAsking;
};

// Named in failure messages by its case.
void PrintTo(const TAnswer& c, std::ostream* out) {
    *out << c.Case;
}

class Answer : public ExitTest, public testing::WithParamInterface<TAnswer> {};

TEST_P(Answer, EndsOrWithdraws) {
    const TAnswer& answer = GetParam();
    driver::Click(*Form1->Button3);
    ASSERT_TRUE(Form4->Visible());
    auto* button = Form4->FindControlAs<vcl::TButton>(answer.Button);
    ASSERT_TRUE(button);
    driver::Click(*button);
    EXPECT_EQ(endRequests_, answer.EndRequests);
    // "ДА!" only asks for the end and does not hide the window, so with the counter in place the
    // question stays visible; "НЕТ!" hides it and asks for nothing.
    EXPECT_EQ(Form4->Visible(), answer.StillAsking);
    Form4->Hide();
}

INSTANTIATE_TEST_SUITE_P(Buttons, Answer,
                         testing::Values(TAnswer{"YesEndsAtOnce", "Button1", 1, true},
                                         TAnswer{"NoWithdrawsTheQuestion", "Button2", 0, false}),
                         [](const testing::TestParamInfo<TAnswer>& info) { return std::string(info.param.Case); });

// "НЕТ!" leaves the ticks, the name and the open result window as they were.
TEST_F(ExitTest, NoLeavesEverythingElse) {
    uitest::SetTicks({3, 9, 27});
    Form1->Edit1->SetText("Пётр");
    driver::Click(*Form1->Button1);
    ASSERT_TRUE(Form3->Visible());
    driver::Activate(*Form1);
    ASSERT_TRUE(driver::WaitUntilActive(*Form1));
    // Gives the focus a known place, the box of trait 9, before the snapshot is taken.
    ASSERT_TRUE(driver::FocusControl(*Form1->LMDCheckBoxes[8]));
    const std::vector<std::string> before = driver::Snapshot();

    driver::Click(*Form1->Button3);
    ASSERT_TRUE(Form4->Visible());
    driver::Click(*Form4->Button2);
    EXPECT_FALSE(Form4->Visible());
    // The question took the activation, so window and focus are put back as they were for the
    // first snapshot; otherwise that difference alone could fail the comparison.
    driver::Activate(*Form1);
    ASSERT_TRUE(driver::FocusControl(*Form1->LMDCheckBoxes[8]));
    // The result is ignored on purpose: this only gives the windows time to settle, and the
    // comparison below reports any difference in full.
    driver::WaitUntil([&before] { return driver::Snapshot() == before; });
    EXPECT_EQ(driver::Snapshot(), before);
    EXPECT_EQ(endRequests_, 0);
}

// On later showings the focus is where it was when the window was hidden, by either button.
TEST_F(ExitTest, FocusStaysWhereItWasLeft) {
    // Two rounds let each button be the one left focused. If the first round starts on Button1,
    // Tab leaves it on Button2; the second then starts there and leaves Button1.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        driver::Click(*Form1->Button3);
        ASSERT_TRUE(driver::WaitUntilActive(*Form4));
        const vcl::TControl* first = driver::FocusedControl();
        ASSERT_TRUE(first == Form4->Button1 || first == Form4->Button2);
        driver::PressKey(driver::TKey::Tab);
        const vcl::TControl* other = driver::FocusedControl();
        ASSERT_TRUE(other != first && (other == Form4->Button1 || other == Form4->Button2));
        driver::Close(*Form4);
        // The next click must find the window hidden, or it would not be a new showing.
        ASSERT_TRUE(driver::WaitUntil([] { return !Form4->Visible(); }));

        driver::Click(*Form1->Button3);
        ASSERT_TRUE(driver::WaitUntilActive(*Form4));
        EXPECT_EQ(driver::FocusedControl(), other);
        driver::Close(*Form4);
        ASSERT_TRUE(driver::WaitUntil([] { return !Form4->Visible(); }));
    }
    EXPECT_EQ(endRequests_, 0);
}

// "выход" while the question is open leaves it where it is.
TEST_F(ExitTest, ExitAgainWhileAsking) {
    driver::Click(*Form1->Button3);
    ASSERT_TRUE(Form4->Visible());
    // Moved away from its opening place, so that a second press which placed the window anew would
    // be noticed.
    driver::Move(*Form4, 30, 20);
    const vcl::TRect where = driver::ScreenBounds(*Form4);
    driver::Click(*Form1->Button3);
    EXPECT_TRUE(Form4->Visible());
    EXPECT_TRUE(driver::ScreenBounds(*Form4) == where);
    EXPECT_EQ(endRequests_, 0);
    Form4->Hide();
}

// Esc is no answer.
TEST_F(ExitTest, EscapeDoesNothing) {
    driver::Click(*Form1->Button3);
    // The key goes to the active window, so the question must be active before Escape is pressed.
    ASSERT_TRUE(driver::WaitUntilActive(*Form4));
    driver::PressKey(driver::TKey::Escape);
    EXPECT_TRUE(Form4->Visible());
    EXPECT_EQ(endRequests_, 0);
    Form4->Hide();
}

} // namespace
