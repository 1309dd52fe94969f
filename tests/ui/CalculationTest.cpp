// SPDX-License-Identifier: GPL-3.0-or-later

#include "Forms.h"

#include "engine/Similarity.h"
#include "vcl/TButton.h"
#include "vcl/TEdit.h"
#include "vcl/TStaticText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Drives the questionnaire through its controls and checks that the result window shows what the
// engine computes. Answers turns trait numbers into the engine's array, Expected flattens the
// engine's ranking into a list of texts, and Shown reads the same sequence off the window, so the
// two compare directly. Apart from the fixed values in PressAtOnce, the expectations come from the
// engine itself, so these tests cover the path from ticks and name to the window rather than the
// arithmetic. The fixture makes the forms anew for each test, so ticks and names do not carry
// over.
engine::TTraitAnswers Answers(const std::vector<int>& traits) {
    engine::TTraitAnswers answers{};
    for (int n : traits) {
        // Traits are numbered from 1 and the array from 0, so trait 27 lands at index 26. A number
        // below 1 has no place here.
        answers[std::size_t(n - 1)] = true;
    }
    return answers;
}

// The texts of the result window's rows in ranked order, name then figure, and the name line.
std::vector<std::string> Shown(const TForm3& form) {
    std::vector<std::string> texts;
    for (std::size_t n = 0; n < form.SignNames.size(); ++n) {
        texts.push_back(driver::ShownText(*form.SignNames[n]));
        texts.push_back(driver::ShownText(*form.Percentages[n]));
    }
    // The name goes last, as in Expected; the two orders must change together.
    texts.push_back(driver::ShownText(*form.StaticText27));
    return texts;
}

// Puts the ranking in the layout of Shown: name and figure of each row, then the typed name.
// Comparing the two vectors therefore checks the number of rows, their order and their texts at
// once.
std::vector<std::string> Expected(const std::vector<int>& traits, const std::string& name) {
    std::vector<std::string> texts;
    for (const engine::TSignResult& row : engine::CalculateSimilarity(Answers(traits))) {
        texts.emplace_back(row.Name);
        texts.emplace_back(row.PercentageText);
    }
    texts.push_back(name);
    return texts;
}

const std::vector<int> PiscesTraits{8, 12, 13, 14, 16, 17, 20, 22, 23, 25};
std::vector<int> AllTraits() {
    std::vector<int> all;
    for (int n = 1; n <= engine::TraitCount; ++n) {
        all.push_back(n);
    }
    return all;
}

// Counts pieces, not bytes: 40000 times a two-byte Cyrillic letter gives a string of 80000 bytes.
std::string Repeated(std::string_view piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// "Вычислить": the ticks go to the engine and its ranking comes up under the name as typed.
class CalculationTest : public testing::Test {
protected:
    void SetUp() override {
        uitest::CreateForms();
        // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, so the
        // forms are destroyed even then.
        ASSERT_TRUE(uitest::ShowMainForm());
    }

    void TearDown() override { uitest::DestroyForms(); }
};

// Straight after start-up, nothing ticked and the initial name.
TEST_F(CalculationTest, PressAtOnce) {
    // The window exists but is hidden at this point, so it must be the click that brings it up.
    EXPECT_FALSE(Form3->Visible());
    driver::Click(*Form1->Button1);
    ASSERT_TRUE(Form3->Visible());
    EXPECT_EQ(driver::ShownText(*Form3->StaticText27), "Игнат Звягин");
    // Names and figures are written out here instead of taken from the engine, so a change in its
    // ranking for an empty questionnaire shows up. Figures can be negative, as row 11 shows.
    EXPECT_EQ(driver::ShownText(*Form3->SignNames[0]), "Рыбы");
    EXPECT_EQ(driver::ShownText(*Form3->Percentages[0]), "4");
    EXPECT_EQ(driver::ShownText(*Form3->SignNames[11]), "Скорпион");
    EXPECT_EQ(driver::ShownText(*Form3->Percentages[11]), "-98");
}

// Case also becomes part of the test's name, so it must be unique in the list and made of letters
// and digits.
struct TCalculation {
    const char* Case;
    std::vector<int> Traits;
    std::string Name;
};

// Named in failure messages by its case.
void PrintTo(const TCalculation& c, std::ostream* out) {
    *out << c.Case;
}

class Calculate : public CalculationTest, public testing::WithParamInterface<TCalculation> {};

TEST_P(Calculate, ShowsTheEnginesRankingUnderTheName) {
    const std::vector<int>& traits = GetParam().Traits;
    const std::string& name = GetParam().Name;
    uitest::SetTicks(traits);
    ASSERT_TRUE(uitest::TypeName(name));
    // Looks at the edit before the calculation, so a name altered on entry is told apart from one
    // altered on its way to the result window.
    EXPECT_EQ(Form1->Edit1->Text(), name);
    driver::Click(*Form1->Button1);
    ASSERT_TRUE(Form3->Visible());
    EXPECT_EQ(Shown(*Form3), Expected(traits, name));
    // The ticks and the name stay for the next calculation.
    for (int n = 1; n <= engine::TraitCount; ++n) {
        // Works out the state of every box, not just the ticked ones: for {1, 3, 7}, box 2 must be
        // clear.
        bool ticked = std::find(traits.begin(), traits.end(), n) != traits.end();
        EXPECT_EQ(Form1->LMDCheckBoxes[std::size_t(n - 1)]->Checked(), ticked) << "trait " << n;
    }
    EXPECT_EQ(Form1->Edit1->Text(), name);
}

// The ticks range from none to all, and the names cover what a text control might alter: nothing
// at all, ampersands, spaces at the edges, great length and a tab.
INSTANTIATE_TEST_SUITE_P(Cases, Calculate,
                         testing::Values(TCalculation{"NothingTickedEmptyName", {}, ""},
                                         TCalculation{"TraitOneAmpersands", {1}, "Том & Джерри && Ко&"},
                                         TCalculation{"Traits1And3And7", {1, 3, 7}, "Анна"},
                                         TCalculation{"LastOfEachColumn", {13, 27}, " пробелы по краям "},
                                         TCalculation{"PiscesTraitsVeryLongName", PiscesTraits, Repeated("Я", 40000)},
                                         TCalculation{"Everything", AllTraits(), "Line\tTab"}),
                         [](const testing::TestParamInfo<TCalculation>& info) { return std::string(info.param.Case); });

// While the result is open, the next press refills it where it is; what it shows then is what a
// window filled only with the second result shows, so nothing of the first remains.
TEST_F(CalculationTest, SecondCalculationReplacesEverything) {
    // Starts from every box ticked and a long name, so that leftovers would stand out against the
    // short second result.
    uitest::SetTicks(AllTraits());
    ASSERT_TRUE(uitest::TypeName("Константин Константинопольский"));
    driver::Click(*Form1->Button1);
    ASSERT_TRUE(driver::WaitUntilOnScreen(*Form3));
    const vcl::TRect where = driver::ScreenBounds(*Form3);

    // This must clear the other boxes too, as the ranking expected below is for trait 21 alone.
    uitest::SetTicks({21});
    ASSERT_TRUE(uitest::TypeName("Ия"));
    driver::Click(*Form1->Button1);
    ASSERT_TRUE(Form3->Visible());
    // Only the corner is compared; the size is not checked here.
    EXPECT_TRUE(driver::ScreenBounds(*Form3).TopLeft() == where.TopLeft());
    EXPECT_EQ(Shown(*Form3), Expected({21}, "Ия"));

    // A window that has never held the first result serves as the reference. It gets the same
    // ranking directly, without the questionnaire.
    TForm3 fresh;
    fresh.PresentResult(engine::CalculateSimilarity(Answers({21})), "Ия");
    ASSERT_TRUE(driver::WaitUntilOnScreen(fresh));
    // Equal texts could still sit in differently sized or placed labels, so the bounds are
    // compared row by row before the overall look.
    for (std::size_t n = 0; n < Form3->SignNames.size(); ++n) {
        EXPECT_TRUE(Form3->SignNames[n]->BoundsRect() == fresh.SignNames[n]->BoundsRect()) << "row " << n;
        EXPECT_TRUE(Form3->Percentages[n]->BoundsRect() == fresh.Percentages[n]->BoundsRect()) << "row " << n;
    }
    EXPECT_TRUE(driver::ClientsLookAlike(*Form3, fresh));
}

TEST_F(CalculationTest, ClosedWindowComesBackWithTheNewResult) {
    driver::Click(*Form1->Button1);
    ASSERT_TRUE(Form3->Visible());
    driver::Close(*Form3);
    // Without this wait, the visibility check after the next click could pass on a window that had
    // not closed yet.
    ASSERT_TRUE(driver::WaitUntil([] { return !Form3->Visible(); }));
    uitest::SetTicks({5, 19});
    driver::Click(*Form1->Button1);
    ASSERT_TRUE(Form3->Visible());
    // No name was typed in this test, so the initial one is expected.
    EXPECT_EQ(Shown(*Form3), Expected({5, 19}, "Игнат Звягин"));
}

// "загрузить" and "сохранить" change nothing in any window, whatever state the program is in.
struct TInertPress {
    const char* Button;
    bool WindowsOpen;
};

// Named in failure messages by its case.
void PrintTo(const TInertPress& c, std::ostream* out) {
    *out << c.Button << (c.WindowsOpen ? ", every window open" : ", only the questionnaire");
}

class LoadAndSave : public CalculationTest, public testing::WithParamInterface<TInertPress> {};

TEST_P(LoadAndSave, DoNothing) {
    uitest::SetTicks({2, 4, 15, 26});
    ASSERT_TRUE(uitest::TypeName("Кто-то"));
    if (GetParam().WindowsOpen) {
        // Button1 opens the result, Button2 the promotional window and Button3 the exit question.
        driver::Click(*Form1->Button1);
        driver::Click(*Form1->Button2);
        driver::Click(*Form1->Button3);
        ASSERT_TRUE(Form2->Visible() && Form3->Visible() && Form4->Visible());
    }
    auto* pressed = Form1->FindControlAs<vcl::TButton>(GetParam().Button);
    ASSERT_TRUE(pressed);
    ASSERT_TRUE(driver::FocusControl(*pressed));
    // The focus must have settled before the snapshot, so that the keys below reach this button
    // and the focus change is not mistaken for an effect of pressing it.
    ASSERT_TRUE(driver::WaitUntil([pressed] { return driver::FocusedControl() == pressed; }));
    const std::vector<std::string> before = driver::Snapshot();
    // Presses the button by click, by Space and by Enter; one comparison afterwards covers all
    // three.
    driver::Click(*pressed);
    driver::PressKey(driver::TKey::Space);
    driver::PressKey(driver::TKey::Enter);
    EXPECT_EQ(driver::Snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Buttons, LoadAndSave,
                         testing::Values(TInertPress{"Button4", false}, TInertPress{"Button4", true},
                                         TInertPress{"Button5", false}, TInertPress{"Button5", true}),
                         [](const testing::TestParamInfo<TInertPress>& info) {
                             // The text from PrintTo has commas and spaces, which gtest does not
                             // accept in a test name, so a plain one such as
                             // Button4EveryWindowOpen is built.
                             return std::string(info.param.Button) +
                                    (info.param.WindowsOpen ? "EveryWindowOpen" : "OnlyTheQuestionnaire");
                         });

} // namespace
