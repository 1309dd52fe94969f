#include "Unit1.h"

#include "Catalogue.h"
#include "ControlTable.h"
#include "EngineText.h"
#include "ProgramInfo.h"
#include "Similarity.h"
#include "TButton.h"
#include "TEdit.h"
#include "TLMDCheckBox.h"
#include "TStaticText.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

#include <vector>

TForm1* Form1 = nullptr;

namespace {

using namespace ui;
using vcl::TAlignment;
using vcl::TFont;
using vcl::TFontCharset;

const TFont kTitleFont{
    .Name = "Courier New", .Height = 32, .Color = vcl::clGreen, .Bold = true, .Charset = TFontCharset::Cyrillic};
const TFont kCalculateFont{
    .Name = "AlternaTitulB&W", .Height = 24, .Color = vcl::clTeal, .Charset = TFontCharset::Cyrillic};
const TFont kButtonFont{
    .Name = "AlternaTitulB&W", .Height = 24, .Color = vcl::clWindowText, .Charset = TFontCharset::Cyrillic};

const QString kTitle = QStringLiteral("!!! STELVAR " STELVAR_VERSION " !!!");
const QString kWelcome =
    QStringLiteral("Вас приветствует STELVAR версии " STELVAR_VERSION "! Эта программа позволяет по чертам "
                   "характера человека выполнить расчет, к какому знаку Зодиака\r\n"
                   "он принадлежит. Данные можно сохранить. Поставьте галочки напротив тех черт "
                   "характера, которые, по-вашему, присущи данному человеку.");

// The check box that asks for trait n, captioned as the catalogue words it.
TControlRow Trait(int n, QRect geometry, int tabOrder) {
    static const char* const names[27] = {
        "LMDCheckBox1",  "LMDCheckBox2",  "LMDCheckBox3",  "LMDCheckBox4",  "LMDCheckBox5",  "LMDCheckBox6",
        "LMDCheckBox7",  "LMDCheckBox8",  "LMDCheckBox9",  "LMDCheckBox10", "LMDCheckBox11", "LMDCheckBox12",
        "LMDCheckBox13", "LMDCheckBox14", "LMDCheckBox15", "LMDCheckBox16", "LMDCheckBox17", "LMDCheckBox18",
        "LMDCheckBox19", "LMDCheckBox20", "LMDCheckBox21", "LMDCheckBox22", "LMDCheckBox23", "LMDCheckBox24",
        "LMDCheckBox25", "LMDCheckBox26", "LMDCheckBox27"};
    return {names[n - 1], &kLMDCheckBox, geometry, FromEngineText(engine::TraitCaption(n)), std::nullopt, tabOrder};
}

// In stacking order, bottom first: the frame lies beneath the check boxes drawn over it.
std::vector<TControlRow> Controls() {
    return {
        {"LMDRadioGroup1", &kLMDRadioGroup, {0, 120, 545, 377}, "Черты характера", std::nullopt, 27},
        {"StaticText1", &kStaticText, {184, 8, 400, 33}, kTitle, kTitleFont, 0},
        {"StaticText2", &kStaticText, {0, 48, 737, 33}, kWelcome, std::nullopt, 1},
        Trait(1, {0, 147, 241, 25}, 2),
        Trait(2, {0, 173, 217, 25}, 3),
        Trait(3, {0, 200, 177, 25}, 4),
        Trait(4, {0, 226, 177, 25}, 5),
        Trait(5, {0, 253, 193, 25}, 6),
        Trait(6, {0, 279, 177, 25}, 7),
        Trait(7, {0, 306, 177, 25}, 8),
        Trait(8, {0, 332, 177, 25}, 9),
        Trait(9, {0, 359, 177, 25}, 10),
        Trait(10, {0, 385, 177, 25}, 11),
        Trait(11, {0, 412, 177, 22}, 12),
        Trait(12, {0, 438, 177, 22}, 13),
        Trait(13, {0, 465, 177, 22}, 14),
        Trait(14, {308, 131, 177, 22}, 15),
        Trait(15, {308, 157, 177, 22}, 16),
        Trait(16, {308, 184, 177, 22}, 17),
        Trait(17, {308, 210, 177, 22}, 18),
        Trait(18, {308, 237, 177, 22}, 19),
        Trait(19, {308, 263, 177, 22}, 20),
        Trait(20, {308, 290, 177, 22}, 21),
        Trait(21, {308, 317, 177, 22}, 22),
        Trait(22, {308, 343, 177, 22}, 23),
        Trait(23, {308, 370, 229, 22}, 24),
        Trait(24, {308, 396, 177, 22}, 25),
        Trait(25, {308, 423, 177, 22}, 26),
        Trait(26, {308, 449, 229, 22}, 28),
        Trait(27, {308, 476, 221, 17}, 29),
        {"Edit1", &kEdit, {256, 88, 321, 21}, "Игнат Звягин", std::nullopt, 30},
        {"StaticText3",
         &kStaticText,
         {104, 88, 147, 17},
         "Введите имя исследуемого:",
         std::nullopt,
         31,
         TAlignment::taLeftJustify,
         true},
        {"Button1", &kButton, {552, 128, 185, 49}, "Вычислить", kCalculateFont, 32},
        {"Button2", &kButton, {552, 200, 185, 49}, "реклама", kButtonFont, 33},
        {"Button3", &kButton, {552, 272, 185, 49}, "выход", kButtonFont, 34},
        {"Button4", &kButton, {553, 344, 185, 49}, "загрузить", kButtonFont, 35},
        {"Button5", &kButton, {553, 416, 185, 49}, "сохранить", kButtonFont, 36},
    };
}

vcl::TFormDesign FormDesign() {
    return {.Name = "Form1",
            .Caption = QStringLiteral("STELVAR " STELVAR_VERSION),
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
    const auto table = Controls();
    BuildControls(Client(), table);
    for (std::size_t n = 0; n < LMDCheckBoxes.size(); ++n) {
        LMDCheckBoxes[n] = FindControl<lmd::TLMDCheckBox>(Client(), QString("LMDCheckBox%1").arg(n + 1));
    }
    Edit1 = FindControl<vcl::TEdit>(Client(), "Edit1");
    // Assistive technology names the box by the prompt beside it.
    FindControl<vcl::TStaticText>(Client(), "StaticText3")->setBuddy(Edit1);
    Button1 = FindControl<vcl::TButton>(Client(), "Button1");
    Button2 = FindControl<vcl::TButton>(Client(), "Button2");
    Button3 = FindControl<vcl::TButton>(Client(), "Button3");
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
}

void TForm1::Button1Click() {
    engine::TTraitAnswers answers{};
    for (std::size_t n = 0; n < answers.size(); ++n) {
        answers[n] = LMDCheckBoxes[n]->isChecked();
    }
    Form3->PresentResult(engine::CalculateSimilarity(answers), Edit1->text());
}

void TForm1::Button2Click() {
    Form2->Show();
}

void TForm1::Button3Click() {
    Form4->Show();
}
