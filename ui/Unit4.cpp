// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Unit4.h"

#include "ControlTable.h"
#include "FormInstance.h"
#include "vcl/TApplication.h"
#include "vcl/TButton.h"

// Asks whether to leave the program: one button ends it through vcl::Application, the other hides
// the window. TForm1::Button3Click shows it.
TForm4* Form4 = nullptr;

namespace {

using namespace ui;

const vcl::TFont QuestionFont{.Name = "MS Sans Serif", .Height = 13};

// The buttons give no TabOrder, so the Tab key follows the table: Button1, then Button2.
const TControlTable ControlRows{
    {.Name = "Label1",
     .Kind = TLabelKind{},
     .Geometry = {24, 16, 221, 16},
     .Text = "Вы действительно хотите выйти?!",
     .Font = QuestionFont},
    {.Name = "Button1",
     .Kind = TButtonKind{},
     .Geometry = {16, 64, 97, 33},
     .Text = "ДА!",
     .Field = &TForm4::Button1,
     .OnClick = &TForm4::Button1Click},
    {.Name = "Button2",
     .Kind = TButtonKind{},
     .Geometry = {144, 64, 97, 33},
     .Text = "НЕТ!",
     .Field = &TForm4::Button2,
     .OnClick = &TForm4::Button2Click},
};

vcl::TFormDesign FormDesign() {
    // ActiveControl and DescribedBy repeat row names, so a renamed row must be renamed here too.
    return {.Name = "Form4",
            .Caption = "Form4",
            .Left = 261,
            .Top = 210,
            .Width = 268,
            .Height = 130,
            .BorderIcons = vcl::biSystemMenu,
            .Position = vcl::TPosition::poDesigned,
            .ActiveControl = "Button1",
            .Role = vcl::TFormRole::Dialog,
            .DescribedBy = "Label1"};
}

} // namespace

TForm4::TForm4() : vcl::TForm(FormDesign()) {
    BuildControls(*this, ControlRows);
}

TForm4::~TForm4() {
    ForgetInstance(this, Form4);
}

void TForm4::Button1Click() {
    vcl::Application->EndAtOnce();
}

void TForm4::Button2Click() {
    // The window is hidden, not destroyed, so Form4 still names it at the next
    // TForm1::Button3Click.
    Hide();
}
