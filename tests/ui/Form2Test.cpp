// SPDX-License-Identifier: GPL-3.0-or-later

#include "FakeSystemFacts.h"
#include "Forms.h"
#include "lmd/TLMDInformationLabel.h"
#include "lmd/TLMDLabel.h"
#include "support/Driver.h"
#include "ui/Unit2.h"
#include "vcl/TForm.h"
#include "vcl/TStaticText.h"
#include "vcl/backend/WidgetSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Checks the promotional window against its expected design, texts, system facts and place on the
// screen. Form2Test builds a new form for each test from fixed facts and a fake timer starter, so
// the labels show values known beforehand and no tick refreshes them. The starter has to be
// installed before the form is constructed. Suites with parameters take one table row per control,
// label or desktop, and plain tests cover stacking order, field pointers and repeated showings.
// The CentredOrigin suite needs no form: it tests the placing arithmetic alone, which
// FirstShowCentresOnTheDesktop then confirms with a real window.
constexpr const char* NtKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

// Date-and-time labels get a timer that never ticks, or none at all; nothing real ticks.
class FakeTimers {
public:
    // Timers hands out an object that never calls back; None hands out a null pointer, as if no
    // timer could be had.
    enum class TGive { Timers, None };
    explicit FakeTimers(TGive give) {
        // Installing a starter returns the one it replaces, which is kept for the destructor.
        // Instances must therefore be destroyed in the reverse order of their making.
        previous_ =
            vcl::backend::SetTimerStarter([give](int, std::function<void()>) -> std::unique_ptr<vcl::backend::ITimer> {
                // The callback is dropped and a bare ITimer returned, so a label gets a timer it
                // can hold but is never called by it.
                return give == TGive::Timers ? std::make_unique<vcl::backend::ITimer>() : nullptr;
            });
    }
    ~FakeTimers() { vcl::backend::SetTimerStarter(std::move(previous_)); }

private:
    vcl::backend::TTimerStarter previous_;
};

vcl::TControl* Control(TForm2& form, const std::string& name) {
    return form.FindControl(name);
}

enum class TKind { InformationLabel, Label, StaticText };

// Where the window's first showing puts it, for the desktops the tests run on.
std::optional<vcl::TPoint> ExpectedFirstOrigin(vcl::TSize desktop) {
    struct TCase {
        vcl::TSize Desktop;
        vcl::TPoint Origin;
    };
    // Written out, so that the showing test does not rely on the function it checks. The window is
    // 538 by 440: a desktop of 1024 by 768 gives (1024 - 538) / 2 = 243 and (768 - 440) / 2 = 164.
    // Where the desktop is smaller than the window, the coordinate is 0.
    const TCase cases[] = {
        {{1024, 768}, {243, 164}},
        {{800, 800}, {131, 180}}, // the offscreen platform's screen
        {{500, 400}, {0, 0}},
        {{520, 768}, {0, 164}},
    };
    for (const TCase& c : cases) {
        if (c.Desktop == desktop) {
            return c.Origin;
        }
    }
    // An unlisted desktop has no answer; the caller fails with its size, so a new test screen
    // needs a row above.
    return std::nullopt;
}

// The promotional window, made afresh for each test with fixed facts and timers that never tick.
class Form2Test : public testing::Test {
protected:
    void SetUp() override {
        // The weekday is given separately from the date and must agree with it: 1 appears as
        // Monday in the expected label, and 22.12.2025 is a Monday.
        facts_.Time = {.Year = 2025, .Month = 12, .Day = 22, .Hour = 14, .Minute = 5, .DayOfWeek = 1};
        // Only the owner is given a value here, not the company, so the company label is expected
        // to show nothing after its caption.
        facts_.SetText(NtKey, "RegisteredOwner", "Игнат Звягин");
        // The starter must be in place before the form is made, because its labels ask for their
        // timer during creation.
        timers_ = std::make_unique<FakeTimers>(FakeTimers::TGive::Timers);
        form_ = std::make_unique<TForm2>(facts_);
    }

    void TearDown() override {
        // The form goes first, while the starter it was made under is still installed. Both resets
        // do nothing on an empty pointer, so this may run twice.
        form_.reset();
        timers_.reset();
    }

    sys::FakeSystemFacts facts_;
    std::unique_ptr<FakeTimers> timers_;
    // Declared after the facts and timers, so that it is also destroyed before them if TearDown
    // has not run.
    std::unique_ptr<TForm2> form_;
};

TEST_F(Form2Test, Window) {
    const vcl::TFormDesign& design = form_->Design();
    EXPECT_EQ(design.Name, "Form2");
    EXPECT_EQ(design.Caption, "Реклама");
    // Constructing the form must not show it; that is left to Show.
    EXPECT_FALSE(form_->Visible());
    EXPECT_EQ(design.BorderIcons, unsigned(vcl::biSystemMenu));
    EXPECT_TRUE(design.Font == vcl::TFont{});
}

// What one control must look like. Geometry is left, top, width and height within the window, and
// Cyrillic chooses between the Cyrillic and the default character set.
struct TControlCase {
    const char* Name;
    TKind Kind;
    vcl::TRect Geometry;
    const char* FontName;
    int FontHeight;
    bool Cyrillic;
    vcl::TColor Colour;
};

// Named in failure messages by its case.
void PrintTo(const TControlCase& c, std::ostream* out) {
    *out << c.Name;
}

std::vector<TControlCase> ControlCases() {
    const char* sans = "MS Sans Serif";
    const char* times = "Times New Roman";
    // The information labels share font, size and colour, so only the name and place are passed.
    auto info = [&](const char* name, vcl::TRect geometry) {
        return TControlCase{name, TKind::InformationLabel, geometry, sans, 11, false, vcl::clWindowText};
    };
    return {
        info("LMDInformationLabel2", {128, 276, 249, 25}),
        info("LMDInformationLabel3", {304, 328, 193, 17}),
        info("LMDInformationLabel4", {16, 344, 209, 15}),
        info("LMDInformationLabel5", {304, 348, 193, 17}),
        info("LMDInformationLabel7", {16, 312, 169, 17}),
        info("LMDInformationLabel8", {304, 304, 193, 17}),
        {"LMDLabel1", TKind::Label, {144, 248, 241, 41}, sans, 19, false, vcl::clGreen},
        info("LMDInformationLabel1", {16, 328, 185, 15}),
        {"StaticText1", TKind::StaticText, {56, 16, 425, 49}, "Comic Sans MS", 32, true, vcl::clBlue},
        {"StaticText2", TKind::StaticText, {8, 72, 497, 41}, times, 13, true, vcl::clBlue},
        {"StaticText3", TKind::StaticText, {8, 120, 521, 121}, times, 13, false, vcl::clWindowText},
    };
}

class Controls : public Form2Test, public testing::WithParamInterface<TControlCase> {};

TEST_P(Controls, KindPlaceAndFont) {
    const TControlCase& c = GetParam();
    form_->Show();
    // The geometry is compared on a window that is really on the screen, so a change of layout on
    // showing would be caught too.
    ASSERT_TRUE(driver::WaitUntilOnScreen(*form_));
    vcl::TControl* control = Control(*form_, c.Name);
    ASSERT_TRUE(control);
    switch (c.Kind) {
    case TKind::InformationLabel:
        EXPECT_TRUE(dynamic_cast<lmd::TLMDInformationLabel*>(control));
        break;
    case TKind::Label:
        EXPECT_TRUE(dynamic_cast<lmd::TLMDLabel*>(control));
        // The cast above would also accept a class derived from TLMDLabel, so this rules out an
        // information label where a plain one belongs.
        EXPECT_FALSE(dynamic_cast<lmd::TLMDInformationLabel*>(control));
        break;
    case TKind::StaticText:
        EXPECT_TRUE(dynamic_cast<vcl::TStaticText*>(control));
        // The static texts are for reading only and must not take the keyboard focus.
        EXPECT_FALSE(control->CanFocus());
        break;
    }
    EXPECT_TRUE(control->BoundsRect() == c.Geometry);
    const vcl::TFont& font = control->Font();
    EXPECT_EQ(font.Name, c.FontName);
    EXPECT_EQ(font.Height, c.FontHeight);
    EXPECT_EQ(font.Charset, c.Cyrillic ? vcl::TFontCharset::Cyrillic : vcl::TFontCharset::Default);
    EXPECT_FALSE(font.Bold);
    EXPECT_EQ(font.Color, c.Colour);

    // The controls keep their places when the window is resized.
    const vcl::TRect outer = driver::ScreenBounds(*form_);
    // At 300 by 200 the window is too small for most of the controls, so one that followed the
    // window's edges or was scaled with it would no longer match its geometry.
    driver::SetScreenBounds(*form_, {outer.Left, outer.Top, 300, 200});
    EXPECT_TRUE(control->BoundsRect() == c.Geometry);
}

INSTANTIATE_TEST_SUITE_P(EachControl, Controls, testing::ValuesIn(ControlCases()),
                         [](const testing::TestParamInfo<TControlCase>& info) { return std::string(info.param.Name); });

TEST_F(Form2Test, CreationAndStackingOrder) {
    std::vector<std::string> names;
    // The list's order is also the stacking order, so comparing the whole vector checks both,
    // along with the absence of extra controls.
    for (const std::unique_ptr<vcl::TControl>& control : form_->Controls()) {
        names.push_back(control->Name());
    }
    // Later ones lie above earlier ones.
    const std::vector<std::string> expected{
        "LMDInformationLabel2",
        "LMDInformationLabel3",
        "LMDInformationLabel4",
        "LMDInformationLabel5",
        "LMDInformationLabel7",
        "LMDInformationLabel8",
        "LMDLabel1",
        "LMDInformationLabel1",
        "StaticText1",
        "StaticText2",
        "StaticText3",
    };
    EXPECT_EQ(names, expected);
}

TEST_F(Form2Test, FieldsNameTheirControls) {
    TForm2& f = *form_;
    const std::vector<std::pair<vcl::TControl*, const char*>> fields{
        {f.StaticText1, "StaticText1"},
        {f.StaticText2, "StaticText2"},
        {f.StaticText3, "StaticText3"},
        {f.LMDInformationLabel2, "LMDInformationLabel2"},
        {f.LMDInformationLabel3, "LMDInformationLabel3"},
        {f.LMDInformationLabel4, "LMDInformationLabel4"},
        {f.LMDInformationLabel5, "LMDInformationLabel5"},
        {f.LMDInformationLabel7, "LMDInformationLabel7"},
        {f.LMDInformationLabel8, "LMDInformationLabel8"},
        {f.LMDLabel1, "LMDLabel1"},
        {f.LMDInformationLabel1, "LMDInformationLabel1"},
    };
    // Comparing pointers catches a field that is set but refers to another control, which a check
    // for null would miss.
    for (const auto& [field, name] : fields) {
        EXPECT_TRUE(field) << name;
        EXPECT_EQ(field, Control(f, name)) << name;
    }
}

// Splits at CR LF pairs only. The rest after the last pair is added even when empty, so
// "a\r\n\r\nb" gives "a", an empty line and "b", and an empty text gives one empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

TEST_F(Form2Test, PromotionalTexts) {
    EXPECT_EQ(driver::ShownText(*form_->StaticText1), "Brantel представляет...");
    EXPECT_EQ(driver::ShownText(*form_->StaticText2),
              "Только качественная продукция, свежие идеи и удобный интерфейс. Ничего лишнего! "
              "Игнат Звягин и Тимур Ольхов представляют вашему вниманию:");
    EXPECT_EQ(driver::ShownText(*form_->LMDLabel1), "Системная информация");

    const std::vector<std::string> lines = Lines(driver::ShownText(*form_->StaticText3));
    ASSERT_EQ(lines.size(), 5U);
    for (int i = 0; i < 3; ++i) {
        const std::string& line = lines[std::size_t(i)];
        // More than ten characters; the lines are Cyrillic, two bytes a letter.
        EXPECT_TRUE(line.starts_with("- ") && line.size() > 10) << line;
        // Lines leaves a single CR or LF inside a line, so a break that is not a full pair would
        // be found here.
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    }
    EXPECT_TRUE(lines[0].ends_with(';'));
    EXPECT_TRUE(lines[1].ends_with(';'));
    EXPECT_NE(lines[2].find("STELVAR"), std::string::npos);
    EXPECT_TRUE(lines[2].ends_with('.'));
    // An empty line separates the three list items from the closing text.
    EXPECT_TRUE(lines[3].empty());
    EXPECT_NE(lines[4].find("Brantel"), std::string::npos);
    EXPECT_FALSE(lines[4].starts_with("- "));
}

struct TInformationCase {
    const char* Name;
    lmd::TInformationKind Info;
    const char* Shown;
};

// Named in failure messages by its case.
void PrintTo(const TInformationCase& c, std::ostream* out) {
    *out << c.Name;
}

class InformationLabels : public Form2Test, public testing::WithParamInterface<TInformationCase> {};

TEST_P(InformationLabels, ShowTheirFact) {
    const TInformationCase& c = GetParam();
    auto* label = dynamic_cast<lmd::TLMDInformationLabel*>(Control(*form_, c.Name));
    // The cast gives null both for a name that is not found and for a control of another class, so
    // this must hold before the label is used.
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Info(), c.Info);
    EXPECT_TRUE(label->UseStandardCaption());
    // One tab and no colon stand between caption and value in the expected texts, as in
    // "Computername\tTESTHOST".
    EXPECT_EQ(label->InsertTabs(), 1);
    EXPECT_EQ(label->InsertColon(), -1);
    EXPECT_EQ(label->DividerValue(), std::uint64_t(0));
    // With the fixed time this pattern gives "Monday, 22.12.2025 14:05": the weekday in full, then
    // the date and the time.
    EXPECT_EQ(label->DateTimeFormat(), "dddd, dd.mm.yyyy hh:mm");
    EXPECT_EQ(driver::ShownText(*label), c.Shown);
}

// The computer name and the memory sizes are not set by the fixture but come with FakeSystemFacts,
// so a change of its defaults has to be followed here. The company has no value, which leaves the
// caption and its tab.
INSTANTIATE_TEST_SUITE_P(
    EachLabel, InformationLabels,
    testing::Values(TInformationCase{"LMDInformationLabel2", lmd::itCurrentDateTime,
                                     "Date and time\tMonday, 22.12.2025 14:05"},
                    TInformationCase{"LMDInformationLabel8", lmd::itMemSize, "Memory size\t536870912"},
                    TInformationCase{"LMDInformationLabel3", lmd::itMemVirtTotal32, "Total virtual memory\t2147352576"},
                    TInformationCase{"LMDInformationLabel5", lmd::itMemVirtFree32, "Free virtual memory\t2000000000"},
                    TInformationCase{"LMDInformationLabel7", lmd::itComputerName32, "Computername\tTESTHOST"},
                    TInformationCase{"LMDInformationLabel1", lmd::itReg_Owner32, "Registered owner\tИгнат Звягин"},
                    TInformationCase{"LMDInformationLabel4", lmd::itReg_Company32, "Registered company\t"}),
    [](const testing::TestParamInfo<TInformationCase>& info) { return std::string(info.param.Name); });

TEST_F(Form2Test, NoTimerFailsCreation) {
    // Drops the fixture's form and timers, so that only the form created below is in play. gtest
    // calls TearDown again after the test, which then finds both pointers empty.
    TearDown();
    // Lives until the end of the test, so the previous starter is back in place even if a check
    // fails.
    FakeTimers none(FakeTimers::TGive::None);
    try {
        vcl::Application->CreateForm(Form2);
        // Reached only if the creation did not throw; without it the test would pass silently.
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Not enough timers available");
    }
    // A creation that failed must leave nothing behind: neither the global pointer nor the
    // application's list may keep the unfinished form.
    EXPECT_FALSE(Form2);
    EXPECT_TRUE(vcl::Application->Forms().empty());
}

struct TCentring {
    const char* Case;
    vcl::TSize Desktop;
    vcl::TPoint Origin;
};

// Named in failure messages by its case.
void PrintTo(const TCentring& c, std::ostream* out) {
    *out << c.Case;
}

// Works on plain numbers, so it uses no fixture and needs neither a form nor a screen.
class CentredOrigin : public testing::TestWithParam<TCentring> {};

TEST_P(CentredOrigin, OfTheWindowOnTheDesktop) {
    // 538 by 440 is the window's outer size, the same one FirstShowCentresOnTheDesktop expects on
    // the screen.
    const vcl::TPoint centred = vcl::CentredOrigin(GetParam().Desktop, {538, 440});
    EXPECT_EQ(centred.X, GetParam().Origin.X);
    EXPECT_EQ(centred.Y, GetParam().Origin.Y);
}

// Halves are dropped: (1025 - 538) / 2 = 243.5 becomes 243. A negative difference such as 500 -
// 538 becomes 0 and leaves the other coordinate alone. Two monitors count as one wide desktop:
// (2048 - 538) / 2 = 755, so the window lies across the middle.
INSTANTIATE_TEST_SUITE_P(Desktops, CentredOrigin,
                         testing::Values(TCentring{"Size1024x768", {1024, 768}, {243, 164}},
                                         TCentring{"Size800x600", {800, 600}, {131, 80}},
                                         TCentring{"OddRemainderDropped", {1025, 769}, {243, 164}},
                                         TCentring{"NarrowerThanTheWindow", {500, 768}, {0, 164}},
                                         TCentring{"LowerThanTheWindow", {1024, 300}, {243, 0}},
                                         TCentring{"ExactlyTheWindow", {538, 440}, {0, 0}},
                                         TCentring{"TwoMonitorsSideBySide", {2048, 768}, {755, 164}}),
                         [](const testing::TestParamInfo<TCentring>& info) { return std::string(info.param.Case); });

TEST_F(Form2Test, FirstShowCentresOnTheDesktop) {
    const vcl::TSize desktop = driver::DesktopSize();
    const std::optional<vcl::TPoint> origin = ExpectedFirstOrigin(desktop);
    ASSERT_TRUE(origin) << "no expectation for a desktop of " << desktop.Width << " x " << desktop.Height;
    form_->Show();
    ASSERT_TRUE(driver::WaitUntilOnScreen(*form_));
    // The place may be reached only some time after the window appears, so it is polled rather
    // than read once.
    EXPECT_TRUE(driver::WaitUntil([&] { return driver::ScreenBounds(*form_).TopLeft() == *origin; }));
    EXPECT_TRUE(driver::WaitUntil([&] { return driver::ScreenBounds(*form_).Size() == vcl::TSize{538, 440}; }));
}

TEST_F(Form2Test, LaterShowsKeepPlaceAndSize) {
    form_->Show();
    ASSERT_TRUE(driver::WaitUntilOnScreen(*form_));
    // Differs from the first showing in both place and size, so a window centred again or set back
    // to its designed size would be noticed.
    const vcl::TRect moved{40, 30, 600, 380};
    driver::SetScreenBounds(*form_, moved);
    ASSERT_TRUE(driver::WaitUntil([&] { return driver::ScreenBounds(*form_) == moved; }));

    form_->Hide();
    // The window must really be hidden first; otherwise the second Show would not test a later
    // showing.
    ASSERT_TRUE(driver::WaitUntil([&] { return !form_->Visible(); }));
    form_->Show();
    ASSERT_TRUE(driver::WaitUntilOnScreen(*form_));
    EXPECT_TRUE(driver::WaitUntil([&] { return driver::ScreenBounds(*form_) == moved; }));
}

} // namespace
