// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Unit3.h"

#include "ControlTable.h"
#include "FormInstance.h"
#include "vcl/TStaticText.h"

#include <utility>

// Shows the ranking worked out for one person: the name, then twelve rows of sign and percentage.
// ControlRows creates the labels with fixed or placeholder texts and files the changing ones under
// SignNames, Percentages and StaticText27. TForm1::Button1Click calls PresentResult with a ranked
// result and a name; it overwrites those captions and then shows the window. The same window
// serves one calculation after another, so a new result replaces the one before.
TForm3* Form3 = nullptr;

namespace {

using namespace ui;

// A centred line of fixed size.
const TStaticTextKind Line{.Alignment = vcl::TAlignment::taCenter};
// A result row: sizes itself to its text, left-aligned; its placeholder text is never seen.
const TStaticTextKind Fitted{.AutoSize = true};

// Ranked position n has its sign name in StaticText(2 + n) and its figure in StaticText(14 + n).
const TControlTable ControlRows{
    {.Name = "StaticText1",
     .Kind = Line,
     .Geometry = {0, 8, 393, 17},
     .Text = "Помните: результаты расчетов зависят от вашей честности!"},
    {.Name = "StaticText2",
     .Kind = Line,
     .Geometry = {0, 32, 393, 17},
     .Text = "Схожесть с определенными знаками Зодиака."},
    {.Name = "StaticText27",
     .Kind = Line,
     .Geometry = {0, 56, 393, 17},
     .Text = "StaticText27",
     .Field = &TForm3::StaticText27},
    {.Name = "StaticText3",
     .Kind = Fitted,
     .Geometry = {136, 80, 58, 17},
     .Text = "StaticText3",
     .Field = {&TForm3::SignNames, 0}},
    {.Name = "StaticText4",
     .Kind = Fitted,
     .Geometry = {136, 95, 58, 17},
     .Text = "StaticText4",
     .Field = {&TForm3::SignNames, 1}},
    {.Name = "StaticText5",
     .Kind = Fitted,
     .Geometry = {136, 109, 58, 17},
     .Text = "StaticText5",
     .Field = {&TForm3::SignNames, 2}},
    {.Name = "StaticText6",
     .Kind = Fitted,
     .Geometry = {136, 124, 58, 17},
     .Text = "StaticText6",
     .Field = {&TForm3::SignNames, 3}},
    {.Name = "StaticText7",
     .Kind = Fitted,
     .Geometry = {136, 138, 58, 17},
     .Text = "StaticText7",
     .Field = {&TForm3::SignNames, 4}},
    {.Name = "StaticText8",
     .Kind = Fitted,
     .Geometry = {136, 153, 58, 17},
     .Text = "StaticText8",
     .Field = {&TForm3::SignNames, 5}},
    {.Name = "StaticText9",
     .Kind = Fitted,
     .Geometry = {136, 167, 58, 17},
     .Text = "StaticText9",
     .Field = {&TForm3::SignNames, 6}},
    {.Name = "StaticText10",
     .Kind = Fitted,
     .Geometry = {136, 182, 58, 17},
     .Text = "StaticText10",
     .Field = {&TForm3::SignNames, 7}},
    {.Name = "StaticText11",
     .Kind = Fitted,
     .Geometry = {136, 196, 58, 17},
     .Text = "StaticText11",
     .Field = {&TForm3::SignNames, 8}},
    {.Name = "StaticText12",
     .Kind = Fitted,
     .Geometry = {136, 211, 58, 17},
     .Text = "StaticText12",
     .Field = {&TForm3::SignNames, 9}},
    {.Name = "StaticText13",
     .Kind = Fitted,
     .Geometry = {136, 225, 58, 17},
     .Text = "StaticText13",
     .Field = {&TForm3::SignNames, 10}},
    {.Name = "StaticText14",
     .Kind = Fitted,
     .Geometry = {136, 240, 58, 17},
     .Text = "StaticText14",
     .Field = {&TForm3::SignNames, 11}},
    {.Name = "StaticText15",
     .Kind = Fitted,
     .Geometry = {200, 80, 64, 17},
     .Text = "StaticText15",
     .Field = {&TForm3::Percentages, 0}},
    {.Name = "StaticText16",
     .Kind = Fitted,
     .Geometry = {200, 95, 64, 17},
     .Text = "StaticText16",
     .Field = {&TForm3::Percentages, 1}},
    {.Name = "StaticText17",
     .Kind = Fitted,
     .Geometry = {200, 109, 64, 17},
     .Text = "StaticText17",
     .Field = {&TForm3::Percentages, 2}},
    {.Name = "StaticText18",
     .Kind = Fitted,
     .Geometry = {200, 124, 64, 17},
     .Text = "StaticText18",
     .Field = {&TForm3::Percentages, 3}},
    {.Name = "StaticText19",
     .Kind = Fitted,
     .Geometry = {200, 138, 64, 17},
     .Text = "StaticText19",
     .Field = {&TForm3::Percentages, 4}},
    {.Name = "StaticText20",
     .Kind = Fitted,
     .Geometry = {200, 153, 64, 17},
     .Text = "StaticText20",
     .Field = {&TForm3::Percentages, 5}},
    {.Name = "StaticText21",
     .Kind = Fitted,
     .Geometry = {200, 167, 64, 17},
     .Text = "StaticText21",
     .Field = {&TForm3::Percentages, 6}},
    {.Name = "StaticText22",
     .Kind = Fitted,
     .Geometry = {200, 182, 64, 17},
     .Text = "StaticText22",
     .Field = {&TForm3::Percentages, 7}},
    {.Name = "StaticText23",
     .Kind = Fitted,
     .Geometry = {200, 196, 64, 17},
     .Text = "StaticText23",
     .Field = {&TForm3::Percentages, 8}},
    {.Name = "StaticText24",
     .Kind = Fitted,
     .Geometry = {200, 211, 64, 17},
     .Text = "StaticText24",
     .Field = {&TForm3::Percentages, 9}},
    {.Name = "StaticText25",
     .Kind = Fitted,
     .Geometry = {200, 225, 64, 17},
     .Text = "StaticText25",
     .Field = {&TForm3::Percentages, 10}},
    {.Name = "StaticText26",
     .Kind = Fitted,
     .Geometry = {200, 240, 64, 17},
     .Text = "StaticText26",
     .Field = {&TForm3::Percentages, 11}},
};

vcl::TFormDesign FormDesign() {
    // ControlRows creates all twelve names before the twelve figures, so creation order would not
    // pair them. The sign and figure of one rank share a top edge, 80 for StaticText3 and
    // StaticText15, 240 for StaticText14 and StaticText26; if one is moved, the other must move
    // with it to stay in the same row.
    return {.Name = "Form3",
            .Caption = "Результат вычислений",
            .Left = 179,
            .Top = 135,
            .Width = 403,
            .Height = 314,
            .BorderIcons = vcl::biSystemMenu,
            .Position = vcl::TPosition::poDesigned,
            .Role = vcl::TFormRole::Dialog,
            // Each sign is read with its figure, in ranked order.
            .ReadingOrder = vcl::TReadingOrder::Rows};
}

} // namespace

TForm3::TForm3() : vcl::TForm(FormDesign()) {
    // StaticText1 and StaticText2 have no Field, as their texts stay fixed. A slot index past the
    // end of SignNames or Percentages throws std::out_of_range here, but a wrong index within
    // range goes unnoticed and puts a result in the wrong row.
    BuildControls(*this, ControlRows);
}

TForm3::~TForm3() {
    // If the global names this window, it becomes null, and a later TForm1::Button1Click ends in
    // the message of Existing rather than in a destroyed form.
    ForgetInstance(this, Form3);
}

// Keeps the order of result and does no sorting: result[0] goes to StaticText3 and StaticText15,
// result[11] to StaticText14 and StaticText26.
void TForm3::PresentResult(const engine::TRankedResult& result, std::string name) {
    // The size of the result sets the bound here and in the next loop, so both arrays need at
    // least that many slots, each filled by a row of the table.
    for (std::size_t n = 0; n < result.size(); ++n) {
        // The new string owns its characters, so the caption needs nothing from result after the
        // call. The names start at x 136 and the figures at 200, which leaves a sign name 64
        // pixels before it runs into its figure.
        SignNames[n]->SetCaption(std::string(result[n].Name));
    }
    for (std::size_t n = 0; n < result.size(); ++n) {
        Percentages[n]->SetCaption(std::string(result[n].PercentageText));
    }
    // Fills the centred line above the ranking. name is this method's own copy and is not used
    // again, so it can be moved; an empty name leaves the line blank.
    StaticText27->SetCaption(std::move(name));
    // Comes last, so that neither the placeholders nor an earlier person's figures appear with the
    // new result.
    Show();
}
