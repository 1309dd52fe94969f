// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Unit2.h"

#include "ControlTable.h"
#include "FormInstance.h"
#include "lmd/TLMDInformationLabel.h"
#include "lmd/TLMDLabel.h"
#include "vcl/TStaticText.h"

// Shows an advertising window with fixed texts above and facts about the computer below. The texts
// come straight from ControlRows, while the row of an information label states only which kind of
// fact it shows. The constructor therefore works in two steps: BuildControls creates the controls,
// then a loop hands the source of facts to the information labels among them. The window is
// created by main and shown by TForm1::Button2Click.
TForm2* Form2 = nullptr;

namespace {

using namespace ui;

// Used by LMDLabel1, whose area ends at 248 + 41 = 289 and so overlaps the date label, which
// starts at 276. The heading lies on top because its row comes later; swapping the two rows would
// reverse that.
const vcl::TFont HeadingFont{.Name = "MS Sans Serif", .Height = 19, .Color = vcl::clGreen};
const vcl::TFont TitleFont{
    .Name = "Comic Sans MS", .Height = 32, .Color = vcl::clBlue, .Charset = vcl::TFontCharset::Cyrillic};
const vcl::TFont SloganFont{
    .Name = "Times New Roman", .Height = 13, .Color = vcl::clBlue, .Charset = vcl::TFontCharset::Cyrillic};
// No colour or charset is given, so both stay at the defaults of vcl::TFont.
const vcl::TFont ListFont{.Name = "Times New Roman", .Height = 13};

const std::string Slogan = ("Только качественная продукция, свежие идеи и удобный интерфейс. Ничего лишнего! "
                            "Игнат Звягин и Тимур Ольхов представляют вашему вниманию:");
// The doubled \r\n leaves a blank line before the closing announcement. The STELVAR entry is
// spread over two literals but is one line, as only the second ends in a break.
const std::string Products =
    ("- ДОМАШНИЙ КАЗНАЧЕЙ: учёт семейных доходов и расходов, простой и наглядный, для каждой семьи;\r\n"
     "- ПРАВОПИСЕЦ: тренажёр русской орфографии с сотнями упражнений для школьников и их родителей;\r\n"
     "- STELVAR: по чертам характера покажет, на какой знак Зодиака похож человек. Для всех, кому "
     "интересны люди.\r\n"
     "\r\n"
     "Скоро: стратегическая игра «ПОКОРИТЕЛИ РАВНИН». Brantel — программы с душой!");

// In creation order: the labels are painted in this order, later over earlier, and the static texts,
// being created last, lie above them all.
const TControlTable ControlRows{
    {.Name = "LMDInformationLabel2",
     .Kind = TLMDInformationLabelKind{.Info = lmd::itCurrentDateTime, .DateTimeFormat = "dddd, dd.mm.yyyy hh:mm"},
     .Geometry = {128, 276, 249, 25},
     .Field = &TForm2::LMDInformationLabel2},
    {.Name = "LMDInformationLabel3",
     .Kind = TLMDInformationLabelKind{.Info = lmd::itMemVirtTotal32},
     .Geometry = {304, 328, 193, 17},
     .Field = &TForm2::LMDInformationLabel3},
    {.Name = "LMDInformationLabel4",
     .Kind = TLMDInformationLabelKind{.Info = lmd::itReg_Company32},
     .Geometry = {16, 344, 209, 15},
     .Field = &TForm2::LMDInformationLabel4},
    {.Name = "LMDInformationLabel5",
     .Kind = TLMDInformationLabelKind{.Info = lmd::itMemVirtFree32},
     .Geometry = {304, 348, 193, 17},
     .Field = &TForm2::LMDInformationLabel5},
    {.Name = "LMDInformationLabel7",
     .Kind = TLMDInformationLabelKind{.Info = lmd::itComputerName32},
     .Geometry = {16, 312, 169, 17},
     .Field = &TForm2::LMDInformationLabel7},
    {.Name = "LMDInformationLabel8",
     .Kind = TLMDInformationLabelKind{.Info = lmd::itMemSize},
     .Geometry = {304, 304, 193, 17},
     .Field = &TForm2::LMDInformationLabel8},
    {.Name = "LMDLabel1",
     .Kind = TLMDLabelKind{},
     .Geometry = {144, 248, 241, 41},
     .Text = "Системная информация",
     .Font = HeadingFont,
     .Field = &TForm2::LMDLabel1},
    {.Name = "LMDInformationLabel1",
     .Kind = TLMDInformationLabelKind{.Info = lmd::itReg_Owner32},
     .Geometry = {16, 328, 185, 15},
     .Field = &TForm2::LMDInformationLabel1},
    {.Name = "StaticText1",
     .Kind = TStaticTextKind{},
     .Geometry = {56, 16, 425, 49},
     .Text = "Brantel представляет...",
     .Font = TitleFont,
     .Field = &TForm2::StaticText1},
    {.Name = "StaticText2",
     .Kind = TStaticTextKind{},
     .Geometry = {8, 72, 497, 41},
     .Text = Slogan,
     .Font = SloganFont,
     .Field = &TForm2::StaticText2},
    {.Name = "StaticText3",
     .Kind = TStaticTextKind{},
     .Geometry = {8, 120, 521, 121},
     .Text = Products,
     .Font = ListFont,
     .Field = &TForm2::StaticText3},
};

vcl::TFormDesign FormDesign() {
    // DescribedBy repeats row names, separated by spaces, so a renamed row must be renamed here
    // too. Its order follows the geometry, not the table: the left column at x 16 has its tops at
    // 312, 328 and 344, the right one at x 304 has them at 304, 328 and 348.
    return {.Name = "Form2",
            .Caption = "Реклама",
            .Left = 146,
            .Top = 86,
            .Width = 538,
            .Height = 440,
            .BorderIcons = vcl::biSystemMenu,
            .Position = vcl::TPosition::poDesktopCenter,
            .Role = vcl::TFormRole::Dialog,
            // The system information, heading first, then the date and each column of facts down.
            .DescribedBy = "LMDLabel1 LMDInformationLabel2 LMDInformationLabel7 LMDInformationLabel1 "
                           "LMDInformationLabel4 LMDInformationLabel8 LMDInformationLabel3 LMDInformationLabel5",
            .ReadingOrder = vcl::TReadingOrder::Rows};
}

} // namespace

// The table holds no source of facts, so the labels receive it only after BuildControls has made
// them. The cast yields null for the static texts and LMDLabel1, which are passed over; a further
// information label row is served without a change here. If the constructor throws, ~TForm2 does
// not run.
TForm2::TForm2(const sys::ISystemFacts& facts) : vcl::TForm(FormDesign()) {
    BuildControls(*this, ControlRows);
    for (const std::unique_ptr<vcl::TControl>& control : Controls()) {
        if (auto* label = dynamic_cast<lmd::TLMDInformationLabel*>(control.get())) {
            label->SetFacts(facts);
        }
    }
}

TForm2::~TForm2() {
    // Once the global is null, Existing(Form2) stops with a message instead of handing out a
    // destroyed window.
    ForgetInstance(this, Form2);
}
