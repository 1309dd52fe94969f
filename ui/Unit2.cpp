#include "Unit2.h"

#include "ControlTable.h"
#include "TLMDInformationLabel.h"
#include "TLMDLabel.h"
#include "TStaticText.h"

#include <array>

TForm2* Form2 = nullptr;

namespace {

using ui::TControlKind;
using ui::TControlRow;

template <lmd::TInformationKind Info> QWidget* CreateInformationLabel(QWidget* parent) {
    return new lmd::TLMDInformationLabel(parent, Info);
}

void ConfigureInformationLabel(QWidget& control, const TControlRow&) {
    auto& label = static_cast<lmd::TLMDInformationLabel&>(control);
    label.SetUseStandardCaption(true);
    label.SetInsertTabs(1);
    label.SetInsertColon(-1);
    label.SetDividerValue(0);
    label.SetNumberFormat(QString());
    label.SetDateTimeFormat(QStringLiteral("dddd, dd.mm.yyyy hh:mm"));
}

QWidget* CreateLabel(QWidget* parent) {
    return new lmd::TLMDLabel(parent);
}

void ConfigureLabel(QWidget& control, const TControlRow& row) {
    static_cast<lmd::TLMDLabel&>(control).SetCaption(row.Text);
}

template <lmd::TInformationKind Info>
constexpr TControlKind InformationLabel{CreateInformationLabel<Info>, ConfigureInformationLabel};
constexpr TControlKind Label{CreateLabel, ConfigureLabel};

const vcl::TFont HeadingFont{.Name = "MS Sans Serif", .Height = 19, .Color = vcl::clGreen};
const vcl::TFont TitleFont{
    .Name = "Comic Sans MS", .Height = 32, .Color = vcl::clBlue, .Charset = vcl::TFontCharset::Cyrillic};
const vcl::TFont SloganFont{
    .Name = "Times New Roman", .Height = 13, .Color = vcl::clBlue, .Charset = vcl::TFontCharset::Cyrillic};
const vcl::TFont ListFont{.Name = "Times New Roman", .Height = 13};

const QString Products =
    QStringLiteral("- ДОМАШНИЙ КАЗНАЧЕЙ: учёт семейных доходов и расходов, простой и наглядный, для каждой семьи;\r\n"
                   "- ПРАВОПИСЕЦ: тренажёр русской орфографии с сотнями упражнений для школьников и их родителей;\r\n"
                   "- STELVAR: по чертам характера покажет, на какой знак Зодиака похож человек. Для всех, кому "
                   "интересны люди.\r\n"
                   "\r\n"
                   "Скоро: стратегическая игра «ПОКОРИТЕЛИ РАВНИН». Brantel — программы с душой!");

// In creation order: the labels are painted in this order, later over earlier, and the static texts,
// being created last, lie above them all.
const std::array<TControlRow, 11> Controls{{
    {"LMDInformationLabel2", &InformationLabel<lmd::itCurrentDateTime>, {128, 276, 249, 25}, {}},
    {"LMDInformationLabel3", &InformationLabel<lmd::itMemVirtTotal32>, {304, 328, 193, 17}, {}},
    {"LMDInformationLabel4", &InformationLabel<lmd::itReg_Company32>, {16, 344, 209, 15}, {}},
    {"LMDInformationLabel5", &InformationLabel<lmd::itMemVirtFree32>, {304, 348, 193, 17}, {}},
    {"LMDInformationLabel7", &InformationLabel<lmd::itComputerName32>, {16, 312, 169, 17}, {}},
    {"LMDInformationLabel8", &InformationLabel<lmd::itMemSize>, {304, 304, 193, 17}, {}},
    {"LMDLabel1", &Label, {144, 248, 241, 41}, QStringLiteral("Системная информация"), HeadingFont},
    {"LMDInformationLabel1", &InformationLabel<lmd::itReg_Owner32>, {16, 328, 185, 15}, {}},
    {"StaticText1", &ui::kStaticText, {56, 16, 425, 49}, QStringLiteral("Brantel представляет..."), TitleFont},
    {"StaticText2",
     &ui::kStaticText,
     {8, 72, 497, 41},
     QStringLiteral("Только качественная продукция, свежие идеи и удобный интерфейс. Ничего лишнего! "
                    "Игнат Звягин и Тимур Ольхов представляют вашему вниманию:"),
     SloganFont},
    {"StaticText3", &ui::kStaticText, {8, 120, 521, 121}, Products, ListFont},
}};

vcl::TFormDesign FormDesign() {
    return {.Name = "Form2",
            .Caption = QStringLiteral("Реклама"),
            .Left = 146,
            .Top = 86,
            .Width = 538,
            .Height = 440,
            .BorderIcons = vcl::biSystemMenu,
            .Position = vcl::TPosition::poDesktopCenter,
            .Role = vcl::TFormRole::Dialog,
            .ReadingOrder = vcl::TReadingOrder::Rows};
}

} // namespace

TForm2::TForm2(const sys::ISystemFacts& facts) : vcl::TForm(FormDesign()) {
    ui::BuildControls(Client(), Controls);
    QWidget* client = Client();
    StaticText1 = ui::FindControl<vcl::TStaticText>(client, "StaticText1");
    StaticText2 = ui::FindControl<vcl::TStaticText>(client, "StaticText2");
    StaticText3 = ui::FindControl<vcl::TStaticText>(client, "StaticText3");
    LMDInformationLabel2 = ui::FindControl<lmd::TLMDInformationLabel>(client, "LMDInformationLabel2");
    LMDInformationLabel3 = ui::FindControl<lmd::TLMDInformationLabel>(client, "LMDInformationLabel3");
    LMDInformationLabel4 = ui::FindControl<lmd::TLMDInformationLabel>(client, "LMDInformationLabel4");
    LMDInformationLabel5 = ui::FindControl<lmd::TLMDInformationLabel>(client, "LMDInformationLabel5");
    LMDInformationLabel7 = ui::FindControl<lmd::TLMDInformationLabel>(client, "LMDInformationLabel7");
    LMDInformationLabel8 = ui::FindControl<lmd::TLMDInformationLabel>(client, "LMDInformationLabel8");
    LMDLabel1 = ui::FindControl<lmd::TLMDLabel>(client, "LMDLabel1");
    LMDInformationLabel1 = ui::FindControl<lmd::TLMDInformationLabel>(client, "LMDInformationLabel1");
    for (lmd::TLMDInformationLabel* label : client->findChildren<lmd::TLMDInformationLabel*>()) {
        label->SetFacts(facts);
    }
}
