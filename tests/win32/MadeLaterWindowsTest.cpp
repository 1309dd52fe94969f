// SPDX-License-Identifier: GPL-3.0-or-later
// A form's window and its controls' windows are made only at its first showing or when it is readied
// in the background: what the controls were given before must reach their windows then, and be
// read back from the controls alike before and after.
#include "ChildWindow.h"
#include "Fonts.h"
#include "Scaling.h"
#include "Win32Form.h"
#include "lmd/TLMDCheckBox.h"
#include "vcl/TApplication.h"
#include "vcl/TButton.h"
#include "vcl/TEdit.h"
#include "vcl/TForm.h"
#include "vcl/TStaticText.h"
#include "vcl/backend/WidgetSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using vcl::win32::TChildWindow;
using vcl::win32::TWin32Form;

HWND ExistingWindowOf(const vcl::TControl& control) {
    return dynamic_cast<TChildWindow&>(control.Handle()).ExistingWindow();
}

HWND WindowOf(const vcl::TControl& control) {
    return dynamic_cast<TChildWindow&>(control.Handle()).Window();
}

TWin32Form& FormWindow(const vcl::TForm& form) {
    return dynamic_cast<TWin32Form&>(form.Handle());
}

std::wstring TextOf(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

// The window's place in its form's client area, in layout pixels.
vcl::TRect PlaceOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    using vcl::win32::TScaling;
    return {TScaling::ToLayout(rect.left), TScaling::ToLayout(rect.top), TScaling::ToLayout(rect.right - rect.left),
            TScaling::ToLayout(rect.bottom - rect.top)};
}

// Handles what waits, as the event loop does, until the form's window is made or a while has passed.
void ReadyInBackground(vcl::TForm& form) {
    form.Handle().PrepareInBackground();
    const ULONGLONG deadline = GetTickCount64() + 5000;
    while (!FormWindow(form).ExistingWindow() && GetTickCount64() < deadline) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
        Sleep(1);
    }
}

const vcl::TFont BoldFont{.Name = "Courier New", .Height = 20, .Color = vcl::clGreen, .Bold = true};

class MadeLaterWindowsTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        static char name[] = "win32_backend_tests";
        static char* arguments[] = {name, nullptr};
        application_ = std::make_unique<vcl::TApplication>(1, arguments);
    }
    static void TearDownTestSuite() { application_.reset(); }

    // Ticked and captioned, placed, hidden or given a font before any window is made.
    struct TFilledForm {
        vcl::TForm Form{
            {.Name = "MadeLaterForm", .Caption = "Проба", .Left = 40, .Top = 30, .Width = 400, .Height = 300}};
        vcl::TStaticText& Text = Form.CreateControl<vcl::TStaticText>("Text");
        vcl::TButton& Button = Form.CreateControl<vcl::TButton>("Button");
        vcl::TEdit& Edit = Form.CreateControl<vcl::TEdit>("Edit");
        lmd::TLMDCheckBox& Box = Form.CreateControl<lmd::TLMDCheckBox>("Box");
        lmd::TLMDCheckBox& HiddenBox = Form.CreateControl<lmd::TLMDCheckBox>("HiddenBox");

        TFilledForm() {
            Text.SetBoundsRect({8, 8, 200, 17});
            Text.SetCaption("Введите имя");
            Text.SetAlignment(vcl::TAlignment::taCenter);
            Button.SetBoundsRect({8, 40, 120, 33});
            Button.SetCaption("Вычислить");
            Button.SetFont(BoldFont);
            Edit.SetBoundsRect({8, 80, 200, 21});
            Edit.SetText("Игнат");
            Box.SetBoundsRect({8, 110, 177, 25});
            Box.SetCaption("Смелость");
            Box.SetChecked(true);
            HiddenBox.SetBoundsRect({8, 140, 177, 25});
            HiddenBox.SetVisible(false);
        }
        std::vector<vcl::TControl*> Controls() { return {&Text, &Button, &Edit, &Box, &HiddenBox}; }
    };

    static std::unique_ptr<vcl::TApplication> application_;
};

std::unique_ptr<vcl::TApplication> MadeLaterWindowsTest::application_;

TEST_F(MadeLaterWindowsTest, ControlsAnswerFromWhatTheyWereGivenBeforeAnyWindowIsMade) {
    TFilledForm filled;
    EXPECT_EQ(FormWindow(filled.Form).ExistingWindow(), nullptr);
    for (vcl::TControl* control : filled.Controls()) {
        EXPECT_EQ(ExistingWindowOf(*control), nullptr) << control->Name();
    }
    EXPECT_EQ(filled.Edit.Text(), "Игнат");
    EXPECT_TRUE(filled.Box.Checked());
    EXPECT_FALSE(filled.HiddenBox.Checked());
    EXPECT_FALSE(filled.HiddenBox.Visible());
    EXPECT_TRUE(filled.Box.Visible());
    EXPECT_EQ(filled.Box.BoundsRect(), (vcl::TRect{8, 110, 177, 25}));
    EXPECT_TRUE(filled.Button.CanFocus());
    EXPECT_FALSE(filled.Text.CanFocus());
    EXPECT_FALSE(filled.Edit.Focused());
    EXPECT_FALSE(filled.Form.Visible());
    EXPECT_FALSE(filled.Form.Minimized());
    // Told before the window exists: its designed outer size at its designed place.
    EXPECT_EQ(filled.Form.BoundsRect(), (vcl::TRect{40, 30, 400, 300}));
}

// Readied in the background as at its first showing: every control's window carries what it was given.
TEST_F(MadeLaterWindowsTest, WindowsAreMadeWithWhatTheControlsWereGiven) {
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "first showing" : "readied in the background");
        TFilledForm filled;
        if (shown) {
            filled.Form.Show();
        } else {
            ReadyInBackground(filled.Form);
        }
        const HWND form = FormWindow(filled.Form).ExistingWindow();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(TextOf(form), L"Проба");
        EXPECT_EQ(IsWindowVisible(form) != FALSE, shown);
        for (vcl::TControl* control : filled.Controls()) {
            const HWND window = ExistingWindowOf(*control);
            ASSERT_NE(window, nullptr) << control->Name();
            EXPECT_EQ(GetParent(window), form);
            EXPECT_EQ(PlaceOf(window), control->BoundsRect()) << control->Name();
            EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)),
                      vcl::win32::TFonts::Get(control->Font()))
                << control->Name();
        }
        EXPECT_EQ(TextOf(WindowOf(filled.Text)), L"Введите имя");
        EXPECT_EQ(GetWindowLongW(WindowOf(filled.Text), GWL_STYLE) & SS_TYPEMASK, SS_CENTER);
        EXPECT_EQ(TextOf(WindowOf(filled.Button)), L"Вычислить");
        // A caption in a colour of its own is drawn by the program.
        EXPECT_EQ(GetWindowLongW(WindowOf(filled.Button), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
        EXPECT_EQ(TextOf(WindowOf(filled.Edit)), L"Игнат");
        EXPECT_EQ(filled.Edit.Text(), "Игнат");
        EXPECT_EQ(TextOf(WindowOf(filled.Box)), L"Смелость");
        EXPECT_EQ(SendMessageW(WindowOf(filled.Box), BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_EQ(SendMessageW(WindowOf(filled.HiddenBox), BM_GETCHECK, 0, 0), BST_UNCHECKED);
        EXPECT_EQ(GetWindowLongW(WindowOf(filled.HiddenBox), GWL_STYLE) & WS_VISIBLE, 0);
        EXPECT_NE(GetWindowLongW(WindowOf(filled.Box), GWL_STYLE) & WS_VISIBLE, 0);
        // From now on the windows answer.
        SendMessageW(WindowOf(filled.Box), BM_SETCHECK, BST_UNCHECKED, 0);
        EXPECT_FALSE(filled.Box.Checked());
        SetWindowTextW(WindowOf(filled.Edit), L"Тимур");
        EXPECT_EQ(filled.Edit.Text(), "Тимур");
        filled.Form.Hide();
    }
}

// Readied in the background, a form's windows wait until nothing else does: the main window's first
// painting, input and posted tasks come first.
TEST_F(MadeLaterWindowsTest, ReadyingInTheBackgroundWaitsUntilNothingElseDoes) {
    TFilledForm filled;
    bool madeBeforePostedTask = true;
    filled.Form.Handle().PrepareInBackground();
    EXPECT_EQ(FormWindow(filled.Form).ExistingWindow(), nullptr);
    vcl::backend::WidgetSet().Post([&] { madeBeforePostedTask = FormWindow(filled.Form).ExistingWindow() != nullptr; });
    ReadyInBackground(filled.Form);
    EXPECT_NE(FormWindow(filled.Form).ExistingWindow(), nullptr);
    EXPECT_FALSE(madeBeforePostedTask);
}

// Each later control lies above the ones made before it, whether its window was made with the form's
// or after it.
TEST_F(MadeLaterWindowsTest, ControlsStackInTheOrderTheyWereMade) {
    TFilledForm filled;
    ReadyInBackground(filled.Form);
    vcl::TButton& late = filled.Form.CreateControl<vcl::TButton>("Late");
    ASSERT_NE(ExistingWindowOf(late), nullptr);
    std::vector<HWND> expected{ExistingWindowOf(late)};
    const std::vector<vcl::TControl*> controls = filled.Controls();
    for (auto control = controls.rbegin(); control != controls.rend(); ++control) {
        expected.push_back(ExistingWindowOf(**control));
    }
    std::vector<HWND> topFirst;
    for (HWND child = GetWindow(FormWindow(filled.Form).ExistingWindow(), GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT)) {
        topFirst.push_back(child);
    }
    EXPECT_EQ(topFirst, expected);
}

// What a control is given once its window is made goes to the window, on a form still hidden too.
TEST_F(MadeLaterWindowsTest, ControlsChangedAfterTheirWindowsAreMadeChangeTheirWindows) {
    TFilledForm filled;
    ReadyInBackground(filled.Form);
    const HWND button = ExistingWindowOf(filled.Button);
    filled.Button.SetFont(filled.Form.Design().Font);
    EXPECT_EQ(GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    EXPECT_NE(GetWindowLongW(button, GWL_STYLE) & WS_VISIBLE, 0);
    filled.Text.SetAlignment(vcl::TAlignment::taLeftJustify);
    EXPECT_EQ(GetWindowLongW(ExistingWindowOf(filled.Text), GWL_STYLE) & SS_TYPEMASK, SS_LEFT);
    EXPECT_NE(GetWindowLongW(ExistingWindowOf(filled.Text), GWL_STYLE) & WS_VISIBLE, 0);
    filled.HiddenBox.SetVisible(true);
    filled.Box.SetVisible(false);
    EXPECT_NE(GetWindowLongW(ExistingWindowOf(filled.HiddenBox), GWL_STYLE) & WS_VISIBLE, 0);
    EXPECT_EQ(GetWindowLongW(ExistingWindowOf(filled.Box), GWL_STYLE) & WS_VISIBLE, 0);
    filled.HiddenBox.SetChecked(true);
    EXPECT_EQ(SendMessageW(ExistingWindowOf(filled.HiddenBox), BM_GETCHECK, 0, 0), BST_CHECKED);
    filled.Box.SetCaption("Азартность");
    EXPECT_EQ(TextOf(ExistingWindowOf(filled.Box)), L"Азартность");
    filled.Edit.SetBoundsRect({20, 90, 150, 21});
    EXPECT_EQ(PlaceOf(ExistingWindowOf(filled.Edit)), (vcl::TRect{20, 90, 150, 21}));
}

// Asking a control for its window makes its form's, for whoever reaches the windows from outside the
// backend.
TEST_F(MadeLaterWindowsTest, AskingForAWindowMakesTheForms) {
    TFilledForm filled;
    const HWND box = WindowOf(filled.Box);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetParent(box), FormWindow(filled.Form).ExistingWindow());
    EXPECT_NE(ExistingWindowOf(filled.Text), nullptr);
    EXPECT_FALSE(filled.Form.Visible());
}

} // namespace
