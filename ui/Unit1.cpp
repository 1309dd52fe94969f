// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Unit1.h"

#include "ControlTable.h"
#include "FormInstance.h"
#include "ProgramInfo.h"
#include "engine/Catalogue.h"
#include "engine/Similarity.h"
#include "lmd/TLMDCheckBox.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "vcl/TButton.h"
#include "vcl/TEdit.h"
#include "vcl/TStaticText.h"

#include <string>

// Builds the main window, where the user ticks character traits and types a name, and hands both
// on for the calculation. The constructor gives FormDesign to the base and lets BuildControls
// create the controls of ControlRows and fill the members that the click handlers read.
// Button1Click turns the ticks into answers, has the engine rate them and passes the result to
// Form3; the other two handlers show Form2 and Form4. Those windows are reached through their
// globals, so they must exist before a click arrives: main creates all four before Run.
TForm1* Form1 = nullptr;

namespace {

using namespace ui;
using vcl::TFont;
using vcl::TFontCharset;

const TFont TitleFont{
    .Name = "Courier New", .Height = 32, .Color = vcl::clGreen, .Bold = true, .Charset = TFontCharset::Cyrillic};
// Used by Button1 alone; it differs from ButtonFont only in its colour.
const TFont CalculateFont{
    .Name = "AlternaTitulB&W", .Height = 24, .Color = vcl::clTeal, .Charset = TFontCharset::Cyrillic};
const TFont ButtonFont{
    .Name = "AlternaTitulB&W", .Height = 24, .Color = vcl::clWindowText, .Charset = TFontCharset::Cyrillic};

// STELVAR_VERSION must be a string literal, as the compiler joins it to its neighbours. The fonts
// and texts must stay above ControlRows, which takes them over while this file's globals are
// initialised from top to bottom.
const std::string Title = "!!! STELVAR " STELVAR_VERSION " !!!";
// The only hard line break is the \r\n in mid-sentence; the other pieces join with nothing between
// them, so each needs its own space at the join.
const std::string Welcome = ("Вас приветствует STELVAR версии " STELVAR_VERSION "! Эта программа позволяет по чертам "
                             "характера человека выполнить расчет, к какому знаку Зодиака\r\n"
                             "он принадлежит. Данные можно сохранить. Поставьте галочки напротив тех черт "
                             "характера, которые, по-вашему, присущи данному человеку.");

// The check box that asks for one trait: named after its number, captioned as the catalogue words
// the trait, held in LMDCheckBoxes in trait order.
struct TTraitBox {
    // Decides the name, the caption and the slot at once, so each number may occur only once: a
    // repeat would overwrite one slot and leave another unset for Button1Click.
    int Number; // 1 to engine::TraitCount
    // Left, top, width and height: trait 27 at {308, 476, 221, 17} ends at 529 across and 493
    // down, inside the frame, which ends at 545 and 497.
    vcl::TRect Geometry;
    // Number + 1 up to trait 25; the frame itself holds 27, so trait 26 goes on at 28.
    int TabOrder;
};

// Runs while ControlRows is initialised, when no form exists yet; the row therefore keeps a
// pointer to member, which BuildControls applies to the real form later.
TControlRow Trait(const TTraitBox& box) {
    // Number 1 gives LMDCheckBox1 and slot 0, number 27 gives LMDCheckBox27 and slot 26. Number 0
    // would wrap to a huge index, which at() in TField rejects with std::out_of_range when the
    // form is built.
    return {.Name = "LMDCheckBox" + std::to_string(box.Number),
            .Kind = TLMDCheckBoxKind{},
            .Geometry = box.Geometry,
            .Text = std::string(engine::TraitCaption(box.Number)),
            .TabOrder = box.TabOrder,
            .Field = {&TForm1::LMDCheckBoxes, std::size_t(box.Number - 1)}};
}

// In stacking order, bottom first: the frame lies beneath the check boxes drawn over it.
const TControlTable ControlRows{
    {.Name = "LMDRadioGroup1",
     .Kind = TLMDRadioGroupKind{},
     .Geometry = {0, 120, 545, 377},
     .Text = "Черты характера",
     .TabOrder = 27},
    {.Name = "StaticText1",
     .Kind = TStaticTextKind{},
     .Geometry = {184, 8, 400, 33},
     .Text = Title,
     .Font = TitleFont,
     .TabOrder = 0},
    {.Name = "StaticText2", .Kind = TStaticTextKind{}, .Geometry = {0, 48, 737, 33}, .Text = Welcome, .TabOrder = 1},
    Trait({.Number = 1, .Geometry = {0, 147, 241, 25}, .TabOrder = 2}),
    Trait({.Number = 2, .Geometry = {0, 173, 217, 25}, .TabOrder = 3}),
    Trait({.Number = 3, .Geometry = {0, 200, 177, 25}, .TabOrder = 4}),
    Trait({.Number = 4, .Geometry = {0, 226, 177, 25}, .TabOrder = 5}),
    Trait({.Number = 5, .Geometry = {0, 253, 193, 25}, .TabOrder = 6}),
    Trait({.Number = 6, .Geometry = {0, 279, 177, 25}, .TabOrder = 7}),
    Trait({.Number = 7, .Geometry = {0, 306, 177, 25}, .TabOrder = 8}),
    Trait({.Number = 8, .Geometry = {0, 332, 177, 25}, .TabOrder = 9}),
    Trait({.Number = 9, .Geometry = {0, 359, 177, 25}, .TabOrder = 10}),
    Trait({.Number = 10, .Geometry = {0, 385, 177, 25}, .TabOrder = 11}),
    Trait({.Number = 11, .Geometry = {0, 412, 177, 22}, .TabOrder = 12}),
    Trait({.Number = 12, .Geometry = {0, 438, 177, 22}, .TabOrder = 13}),
    Trait({.Number = 13, .Geometry = {0, 465, 177, 22}, .TabOrder = 14}),
    Trait({.Number = 14, .Geometry = {308, 131, 177, 22}, .TabOrder = 15}),
    Trait({.Number = 15, .Geometry = {308, 157, 177, 22}, .TabOrder = 16}),
    Trait({.Number = 16, .Geometry = {308, 184, 177, 22}, .TabOrder = 17}),
    Trait({.Number = 17, .Geometry = {308, 210, 177, 22}, .TabOrder = 18}),
    Trait({.Number = 18, .Geometry = {308, 237, 177, 22}, .TabOrder = 19}),
    Trait({.Number = 19, .Geometry = {308, 263, 177, 22}, .TabOrder = 20}),
    Trait({.Number = 20, .Geometry = {308, 290, 177, 22}, .TabOrder = 21}),
    Trait({.Number = 21, .Geometry = {308, 317, 177, 22}, .TabOrder = 22}),
    Trait({.Number = 22, .Geometry = {308, 343, 177, 22}, .TabOrder = 23}),
    Trait({.Number = 23, .Geometry = {308, 370, 229, 22}, .TabOrder = 24}),
    Trait({.Number = 24, .Geometry = {308, 396, 177, 22}, .TabOrder = 25}),
    Trait({.Number = 25, .Geometry = {308, 423, 177, 22}, .TabOrder = 26}),
    Trait({.Number = 26, .Geometry = {308, 449, 229, 22}, .TabOrder = 28}),
    Trait({.Number = 27, .Geometry = {308, 476, 221, 17}, .TabOrder = 29}),
    {.Name = "Edit1",
     .Kind = TEditKind{},
     .Geometry = {256, 88, 321, 21},
     .Text = "Игнат Звягин",
     .TabOrder = 30,
     .Field = &TForm1::Edit1},
    // Assistive technology names the box by the prompt beside it.
    {.Name = "StaticText3",
     .Kind = TStaticTextKind{.AutoSize = true, .FocusControl = "Edit1"},
     .Geometry = {104, 88, 147, 17},
     .Text = "Введите имя исследуемого:",
     .TabOrder = 31},
    {.Name = "Button1",
     .Kind = TButtonKind{},
     .Geometry = {552, 128, 185, 49},
     .Text = "Вычислить",
     .Font = CalculateFont,
     .TabOrder = 32,
     .Field = &TForm1::Button1,
     .OnClick = &TForm1::Button1Click},
    {.Name = "Button2",
     .Kind = TButtonKind{},
     .Geometry = {552, 200, 185, 49},
     .Text = "реклама",
     .Font = ButtonFont,
     .TabOrder = 33,
     .Field = &TForm1::Button2,
     .OnClick = &TForm1::Button2Click},
    {.Name = "Button3",
     .Kind = TButtonKind{},
     .Geometry = {552, 272, 185, 49},
     .Text = "выход",
     .Font = ButtonFont,
     .TabOrder = 34,
     .Field = &TForm1::Button3,
     .OnClick = &TForm1::Button3Click},
    {.Name = "Button4",
     .Kind = TButtonKind{},
     .Geometry = {553, 344, 185, 49},
     .Text = "загрузить",
     .Font = ButtonFont,
     .TabOrder = 35},
    {.Name = "Button5",
     .Kind = TButtonKind{},
     .Geometry = {553, 416, 185, 49},
     .Text = "сохранить",
     .Font = ButtonFont,
     .TabOrder = 36},
};

vcl::TFormDesign FormDesign() {
    // ActiveControl must equal the Name of a row. Trait composes LMDCheckBox1 from its prefix and
    // number 1, so a new prefix has to be entered here too.
    return {.Name = "Form1",
            .Caption = "STELVAR " STELVAR_VERSION,
            .Left = 0,
            .Top = 0,
            .Width = 746,
            .Height = 526,
            .BorderIcons = vcl::biSystemMenu | vcl::biMinimize,
            .Position = vcl::TPosition::poScreenCenter,
            .ActiveControl = "LMDCheckBox1"};
}

} // namespace

TForm1::TForm1() : vcl::TForm(FormDesign()) {
    // A row whose Field has another type than its control throws std::logic_error here; main
    // catches it, shows it and returns 1.
    BuildControls(*this, ControlRows);
}

TForm1::~TForm1() {
    // Clears the global only when it points to this object, so destroying another TForm1 would
    // leave it alone.
    ForgetInstance(this, Form1);
}

// Answer n belongs to trait n + 1, the same shift as in Trait: a tick in LMDCheckBox5 sets
// answers[4]. No minimum of ticks is asked for, so a set of answers that are all false goes to the
// engine as well.
void TForm1::Button1Click() {
    engine::TTraitAnswers answers{};
    for (std::size_t n = 0; n < answers.size(); ++n) {
        answers[n] = LMDCheckBoxes[n]->Checked();
    }
    // Existing stops the program if Form3 is null. The name goes on as typed, an empty one
    // included.
    Existing(Form3).PresentResult(engine::CalculateSimilarity(answers), Edit1->Text());
}

void TForm1::Button2Click() {
    // Shows the instance that main created, so repeated clicks make no second window.
    Existing(Form2).Show();
}

void TForm1::Button3Click() {
    // This click only opens the question; the program is ended from TForm4::Button1Click.
    Existing(Form4).Show();
}
